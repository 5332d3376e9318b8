#include "BonusTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using game::SquadBonusDemontajnik;

class SquadBonusDemontajnikTest : public bonustest::BonusWorld
{
protected:
    // One squad worker, set up as the panel does; its delivery sends it away
    // as the panel's pay does.
    SquadBonusDemontajnik& MakeSquadWorker()
    {
        SquadBonusDemontajnik& guy = Engine.Instantiate(*SquadTemplates[0], bonustest::SquadSpawnPosition,
                                                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        guy.Init(crewtest::TruckPosition, crewtest::GatePosition, bonustest::ExitPosition);
        guy.PiecesDelivered.Subscribe(
            [this](game::Demontajnik* thrower, std::int32_t count)
            {
                Delivered.push_back(count);
                static_cast<SquadBonusDemontajnik*>(thrower)->GoToExit();
            });
        guy.ExitReached.Subscribe([this](SquadBonusDemontajnik* arrived) { Arrivals.push_back(arrived); });
        return guy;
    }

    std::vector<SquadBonusDemontajnik*> Arrivals;
};

TEST_F(SquadBonusDemontajnikTest, ReservesAPieceAtSetUpAndWorksFromItsFirstFrame)
{
    AddPieces(2);
    StandBuilding();
    SquadBonusDemontajnik& guy = MakeSquadWorker();
    EXPECT_TRUE(guy.HasTargetPiece()); // before its first frame
    Driver.Frames(2);
    EXPECT_TRUE(guy.IsActive());
    EXPECT_NE(guy.GetTransform().Position(), bonustest::SquadSpawnPosition);
}

TEST_F(SquadBonusDemontajnikTest, AfterItsOneDeliveryThePiecesStillFlyAndItWalksToTheExit)
{
    SetLevels(1, 1, 2);
    AddPieces(5); // more than it carries: it still leaves after one load
    StandBuilding();
    SquadBonusDemontajnik& guy = MakeSquadWorker();
    ASSERT_TRUE(Driver.RunUntil([&] { return !Delivered.empty(); }, 60.0));
    EXPECT_EQ(Delivered, std::vector<int>{2});
    ASSERT_EQ(guy.PiecesInHands(), 2u);

    // The throw that sent it away still launched the pieces toward the truck.
    const engine::Transform* hands = guy.GetTransform().Find("Hands");
    std::vector<engine::Ref<game::Piece>> thrown;
    for (const auto& piece : AllPieces)
    {
        if (piece && piece->GetTransform().Parent() == hands)
        {
            thrown.push_back(piece);
        }
    }
    ASSERT_EQ(thrown.size(), 2u);
    const float before = Horizontal(thrown[0]->GetTransform().Position(), crewtest::TruckPosition);
    Driver.Advance(0.2);
    EXPECT_LT(Horizontal(thrown[0]->GetTransform().Position(), crewtest::TruckPosition), before);
    EXPECT_TRUE(thrown[0]->GetGameObject().ActiveSelf());
    Driver.Advance(0.2); // 0.35 s into the flight they vanish
    EXPECT_FALSE(thrown[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(thrown[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(guy.PiecesInHands(), 0u);
    EXPECT_TRUE(InState(guy, "Walk"));

    ASSERT_TRUE(Driver.RunUntil([&] { return !Arrivals.empty(); }, 30.0));
    EXPECT_EQ(Arrivals, std::vector<SquadBonusDemontajnik*>{&guy});
    EXPECT_LT(Horizontal(guy.GetTransform().Position(), bonustest::ExitPosition), 1e-3f);
    Driver.Advance(10.0);
    EXPECT_EQ(Arrivals.size(), 1u);
    EXPECT_EQ(Delivered.size(), 1u); // it did not go back for the pieces left
    EXPECT_TRUE(Levels->CurrentLevelInstance()->CanGetPiece());
}

} // namespace
