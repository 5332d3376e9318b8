#include "../economy/EconomyFixture.h"

#include "engine/object/Transform.h"
#include "game/ui/CoinsPanel.h"

#include <vector>

namespace
{

class CoinsPanelTest : public economy_test::EconomyFixture
{
protected:
    CoinsPanelTest()
    {
        auto& hud = MainScene().CreateGameObject("CoinsPanel");
        Label = &hud.CreateChild("AddedMoney");
        Label->GetTransform().SetLocalPosition({120.0f, 40.0f, 0.0f});
        Panel = &hud.AddComponent<game::CoinsPanel>();
        Panel->SetAddedLabel(Label);
        Burst = &hud.CreateChild("MoneyCircleFX").AddComponent<engine::ParticleSystem>();
        Burst->RateOverTime = 0.0f;
        Burst->Bursts.push_back({});
        Panel->SetMoneyCircleFX(Burst);
        Coins->SetCoins(1500);
        FinishScene();
        Driver.Frames(1);
    }

    engine::HeadlessDriver Driver{Engine};
    engine::GameObject* Label = nullptr;
    game::CoinsPanel* Panel = nullptr;
    engine::ParticleSystem* Burst = nullptr;
};

TEST_F(CoinsPanelTest, CounterFollowsTheBalance)
{
    EXPECT_EQ(Panel->Text(), "1.5k");
    Coins->SetCoins(999999999);
    EXPECT_EQ(Panel->Text(), "0.99b");
}

TEST_F(CoinsPanelTest, AddCoinsShowsAtOnceAndCreditsOneAndAHalfSecondsLaterInRealTime)
{
    Engine.GetTime().SetTimeScale(0.0f); // real time: a paused game still credits
    Panel->AddCoins(2500);
    EXPECT_EQ(Panel->AddedText(), "+2.5k");
    EXPECT_EQ(Panel->BurstsPlayed(), 1);
    EXPECT_TRUE(Burst->IsPlaying());
    EXPECT_TRUE(Label->ActiveSelf());
    EXPECT_EQ(Label->GetTransform().LocalScale(), glm::vec3(1.0f));

    Driver.Advance(1.4);
    EXPECT_EQ(Coins->Coins(), 1500u);
    EXPECT_EQ(Panel->Text(), "1.5k");
    Driver.Advance(0.2);
    EXPECT_EQ(Coins->Coins(), 4000u);
    EXPECT_EQ(Panel->Text(), "4k");
    Driver.Advance(0.2);
    EXPECT_NEAR(Label->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Label->GetTransform().LocalPosition().x, -50.0f, 1e-3f);
}

TEST_F(CoinsPanelTest, EachCallCreditsItsOwnAmountExactlyOnce)
{
    std::vector<std::uint64_t> balances;
    Coins->CoinsCountChanged.Subscribe([&](std::uint64_t value) { balances.push_back(value); });
    Panel->AddCoins(100);
    Driver.Advance(0.5);
    Panel->AddCoins(20);
    EXPECT_EQ(Label->GetTransform().LocalPosition(), glm::vec3(120.0f, 40.0f, 0.0f)); // back at rest
    Panel->AddCoins(0); // shows "+0" and the burst, credits nothing
    EXPECT_EQ(Panel->AddedText(), "+0");
    EXPECT_EQ(Panel->BurstsPlayed(), 3);
    Driver.Advance(5.0);
    EXPECT_EQ(balances, (std::vector<std::uint64_t>{1600, 1620}));
}

} // namespace
