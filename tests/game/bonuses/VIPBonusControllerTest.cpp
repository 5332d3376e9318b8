/*
 * Follows the VIP through a visit: he walks in from x -5 to -0.5 in 7 s, waits 30 s and walks back
 * out. A tap at any tested point stops him and sends the bag flying; when it lands, the reward
 * goes to the coin counter as pending coins, reaches the balance a little later, and he leaves.
 * The tests step game time to just before and just after each of these moments.
 */
#include "BonusTestWorld.h"

#include "game/economy/Money.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

using game::VIPBonusController;

class VIPTest : public bonustest::BonusWorld
{
protected:
    VIPTest()
    {
        StandBuilding();
        // With a balance of zero, whatever the tests find in it later is what the VIP paid.
        Coins->SetCoins(0);
    }

    float X() const { return VIP->GetTransform().Position().x; }
    bool InVIPState(const char* state) const
    {
        return VIP->Animator()->GetCurrentAnimatorStateInfo().IsName(state);
    }
    engine::GameObject& ButtonObject() const { return VIP->Button()->GetGameObject(); }
    // The VIP's local rotation is a turn of `degrees` about the y axis.
    bool Faces(float degrees) const
    {
        const glm::quat expected = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product above 0.9999 allows about 1.6 degrees of difference.
        return std::abs(glm::dot(VIP->GetTransform().LocalRotation(), expected)) > 0.9999f;
    }
};

TEST_F(VIPTest, RewardTable)
{
    struct Case
    {
        std::int32_t World;
        std::int32_t Level;
        std::int32_t Workers;
        std::int32_t Strength;
        std::uint64_t Reward;
    };
    // The first three rows fit 0.6 x 16 x level x workers x strength x 10^world, rounded down: 9.6
    // gives 9, and 9.6 x 7 x 4 x 2 x 10 = 5376. By the same sum the world 15 row would be
    // 1.152e20, more than 64 bits hold, so the result must stop at MaxCoins and not wrap round.
    for (const Case& c : {Case{0, 1, 1, 1, 9}, Case{0, 10, 5, 3, 1440}, Case{1, 7, 4, 2, 5376},
                          Case{15, 40, 30, 10, game::MaxCoins}, Case{24, 1, 1, 1, game::MaxCoins}})
    {
        EXPECT_EQ(VIPBonusController::RewardFor(c.World, c.Level, c.Workers, c.Strength), c.Reward)
            << "world " << c.World << ", level " << c.Level;
    }
    EXPECT_EQ(VIP->Reward(), 9u); // world 0, level 1, first upgrades
}

TEST_F(VIPTest, HiddenAtCreation)
{
    EXPECT_FALSE(VIP->Shown());
    EXPECT_EQ(VIPBonusController::Instance(), VIP);
}

TEST_F(VIPTest, WithoutATapItWaitsThirtySecondsAndWalksAwayWithNothingCredited)
{
    VIP->Show();
    EXPECT_TRUE(VIP->Shown());
    EXPECT_TRUE(Bag->ActiveSelf());
    EXPECT_EQ(Bag->GetTransform().LocalScale(), VIPBonusController::BagCarriedScale);
    EXPECT_TRUE(ButtonObject().ActiveSelf());
    Driver.Frames(1);
    EXPECT_TRUE(InVIPState("Walk"));
    EXPECT_TRUE(Faces(90.0f)) << "facing the way in";

    Driver.Advance(6.9);
    EXPECT_GT(X(), -5.0f);
    EXPECT_LT(X(), -0.5f);
    EXPECT_FALSE(VIPFillBack->ActiveSelf());
    // 6.9 + 0.2 passes the 7 s of the walk in; the fill shows only once he stands still.
    Driver.Advance(0.2);
    EXPECT_FLOAT_EQ(X(), -0.5f);
    EXPECT_TRUE(VIPFillBack->ActiveSelf());
    Driver.Frames(1);
    EXPECT_TRUE(InVIPState("Idle"));

    Driver.Advance(29.8);
    EXPECT_TRUE(VIPFillBack->ActiveSelf());
    EXPECT_FLOAT_EQ(X(), -0.5f);
    // 29.8 + 0.3 passes the 30 s wait in the same way.
    Driver.Advance(0.3);
    EXPECT_FALSE(VIPFillBack->ActiveSelf());
    Driver.Frames(1);
    EXPECT_TRUE(InVIPState("Walk"));
    EXPECT_TRUE(Faces(-90.0f)) << "facing the way out";
    EXPECT_LT(X(), -0.5f);

    Driver.Advance(7.1);
    EXPECT_FALSE(VIP->Shown());
    EXPECT_FLOAT_EQ(X(), -5.0f);
    EXPECT_EQ(CoinsHud.Panel->PendingCoins(), 0u);
    Driver.Advance(2.0);
    EXPECT_EQ(Coins->Coins(), 0u);
}

TEST_F(VIPTest, TapDuringTheWalkInStopsItCreditsOnceAndItLeavesAfterTheBagLands)
{
    VIP->Show();
    Driver.Advance(3.0);
    Tap(*VIP);
    const float stoppedAt = X();
    EXPECT_GT(stoppedAt, -5.0f);
    EXPECT_LT(stoppedAt, -0.5f);
    EXPECT_FALSE(ButtonObject().ActiveSelf());
    EXPECT_FALSE(VIPFillBack->ActiveSelf());
    Driver.Frames(1);
    EXPECT_TRUE(VIPFillBack->ActiveSelf()); // the walk-in ended, stopped: the wait begins
    Tap(*VIP);                              // a second tap does nothing
    // Claims without the button, so the single payment does not rest on the button being hidden.
    VIP->Claim();

    // The money effect 0.4 s after the tap, in real time.
    Engine.GetTime().SetTimeScale(0.0f);
    // With game time stopped, only a real-time delay can pass: 0.3 s is short of the 0.4 s, 0.45 s
    // is beyond it.
    Driver.Advance(0.3);
    EXPECT_FALSE(VIPMoneyFX->IsPlaying());
    Driver.Advance(0.15);
    EXPECT_TRUE(VIPMoneyFX->IsPlaying());
    Engine.GetTime().SetTimeScale(1.0f); // the flight, in game time, waited meanwhile

    Driver.Advance(0.9);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    EXPECT_TRUE(Bag->ActiveSelf());
    EXPECT_EQ(CoinsHud.Panel->PendingCoins(), 0u);
    Driver.Advance(0.15); // the bag lands 1 s of game time after the tap
    EXPECT_FALSE(Bag->ActiveSelf());
    EXPECT_EQ(Bag->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(CoinsHud.Panel->PendingCoins(), 9u); // through the coin counter
    EXPECT_FALSE(VIPFillBack->ActiveSelf());

    Driver.Advance(1.6);
    EXPECT_EQ(Coins->Coins(), 9u);
    EXPECT_LT(X(), stoppedAt); // walking away
    Driver.Advance(6.0);
    EXPECT_FALSE(VIP->Shown());
    Driver.Advance(40.0); // past the countdown the stop started: it changes nothing
    EXPECT_FALSE(VIP->Shown());
    EXPECT_EQ(Coins->Coins(), 9u);
}

TEST_F(VIPTest, RewardIsWorkedOutWhenTheBagLands)
{
    VIP->Show();
    Driver.Advance(8.0);
    Tap(*VIP);
    Driver.Advance(0.5);
    // Bought halfway through the flight of the bag. Strength 1 would pay 9, so 19 (19.2 rounded
    // down) shows that the upgrades are read at the landing and not at the tap.
    Buy(&game::UpgradeSystem::TryUpgradeStrength);
    Coins->SetCoins(0);
    Driver.Advance(0.6);
    EXPECT_EQ(CoinsHud.Panel->PendingCoins(), 19u); // Strength 2: 0.6 x 32
}

TEST_F(VIPTest, TapWhileWalkingAwayAfterTheCountdownStopsItAndCredits)
{
    VIP->Show();
    // The walk in, the wait and 2 s of the walk out.
    Driver.Advance(7.1 + 30.1 + 2.0);
    ASSERT_FALSE(VIPFillBack->ActiveSelf()); // walking away
    const float x = X();
    Tap(*VIP);
    Driver.Advance(0.5);
    EXPECT_FLOAT_EQ(X(), x);
    Driver.Advance(0.6);
    EXPECT_EQ(CoinsHud.Panel->PendingCoins(), 9u);
    Driver.Advance(7.1);
    EXPECT_FALSE(VIP->Shown());
}

} // namespace
