#include "CrewTestWorld.h"

#include <glm/geometric.hpp>

namespace
{

using crewtest::GatePosition;
using crewtest::TruckPosition;
using game::Demontajnik;

class CrewWorkerTest : public crewtest::CrewWorld
{
protected:
    bool RunToWin(double maxSeconds = 600.0)
    {
        return Driver.RunUntil([&] { return Links.WinCount > 0; }, maxSeconds);
    }
};

TEST_F(CrewWorkerTest, StrengthOneCarriesEveryPieceAlone)
{
    AddPieces(4);
    Foreman->SetupDemontajnikov();
    ASSERT_TRUE(RunToWin());
    EXPECT_EQ(Links.Delivered, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(CrewWorkerTest, RunningOutThrowsThePartialLoadAndFalls)
{
    SetLevels(1, 1, 3);
    AddPieces(4);
    Foreman->SetupDemontajnikov();
    const engine::Ref<Demontajnik> worker = Foreman->Guys().front();
    ASSERT_TRUE(
        Driver.RunUntil([&] { return worker->Animator()->TriggerCount(Demontajnik::FallID) > 0; }, 120.0));
    EXPECT_EQ(Links.Delivered, (std::vector<int>{3, 1}));
    EXPECT_EQ(worker->Animator()->TriggerCount(Demontajnik::FallID), 1);
    EXPECT_EQ(worker->Animator()->TriggerCount(Demontajnik::JumpID), 2);
    EXPECT_FALSE(worker->IsActive());
    EXPECT_EQ(worker->PiecesInHands(), 0u);
    EXPECT_TRUE(RunToWin());
}

TEST_F(CrewWorkerTest, StrengthRisingMidLoadRaisesThatLoad)
{
    SetLevels(1, 1, 2);
    AddPieces(5);
    Foreman->SetupDemontajnikov();
    const engine::Ref<Demontajnik> worker = Foreman->Guys().front();
    ASSERT_TRUE(Driver.RunUntil([&] { return worker->PiecesInHands() == 1; }, 60.0));
    GiveLevels(&game::UpgradeSystem::TryUpgradeStrength, 1);
    EXPECT_EQ(Effect(*worker, "StrengthUpFX").PlayCount(), 1); // working: the effect plays
    ASSERT_TRUE(RunToWin());
    EXPECT_EQ(Links.Delivered, (std::vector<int>{3, 2}));
}

TEST_F(CrewWorkerTest, UpgradesReachOnlyWorkingWorkers)
{
    SetLevels(1, 2, 1);
    AddPieces(1);
    Foreman->SetupDemontajnikov();
    Demontajnik& waiting = *Foreman->Guys()[0].Get();
    Demontajnik& working = *Foreman->Guys()[1].Get();
    Driver.Advance(1.2); // the second worker was released and has landed
    ASSERT_TRUE(working.IsActive());
    ASSERT_FALSE(waiting.IsActive());
    EXPECT_FLOAT_EQ(waiting.Animator()->GetFloat(Demontajnik::SpeedID), 2.0f);

    GiveLevels(&game::UpgradeSystem::TryUpgradeSpeed, 1);
    EXPECT_EQ(Effect(working, "SpeedUpFX").PlayCount(), 1);
    EXPECT_FLOAT_EQ(working.Animator()->GetFloat(Demontajnik::SpeedID), 3.0f);
    EXPECT_EQ(Effect(waiting, "SpeedUpFX").PlayCount(), 0);
    EXPECT_FLOAT_EQ(waiting.Animator()->GetFloat(Demontajnik::SpeedID), 2.0f);

    ASSERT_TRUE(Driver.RunUntil([&] { return !working.IsActive(); }, 60.0)); // finished
    GiveLevels(&game::UpgradeSystem::TryUpgradeSpeed, 1);
    GiveLevels(&game::UpgradeSystem::TryUpgradeStrength, 1);
    EXPECT_EQ(Effect(working, "SpeedUpFX").PlayCount(), 1);
    EXPECT_EQ(Effect(working, "StrengthUpFX").PlayCount(), 0);
    EXPECT_FLOAT_EQ(working.Animator()->GetFloat(Demontajnik::SpeedID), 3.0f);
    EXPECT_EQ(Effect(waiting, "SpeedUpFX").PlayCount(), 0);
}

TEST_F(CrewWorkerTest, AnimatorSpeedIsCappedAtSeven)
{
    Template->SetSpeedModifier(5.0f); // 2 x 5 = 10
    Demontajnik& worker = MakeWorker({0, 0, 0}, false);
    EXPECT_FLOAT_EQ(worker.Animator()->GetFloat(Demontajnik::SpeedID), 7.0f);
}

// Walks a worker toward a far piece and returns the distance covered in 0.5 s
// after the first walking frame, and the turn it had made after 0.2 s.
struct Walk
{
    float Distance;
    float TurnAngleLeft; // radians from the final heading, 0.2 s into the turn
};

class CrewWorkerWalkTest : public CrewWorkerTest
{
protected:
    Walk WalkToFarPiece()
    {
        AddPiece({20.0f, 0.0f, 0.0f});
        Demontajnik& worker = MakeWorker({0.0f, 0.0f, 0.0f}, true);
        worker.GetTransform().SetRotation(glm::quat(1, 0, 0, 0)); // facing +z, the piece is at +x
        Driver.Frames(1);                                         // Start: takes the piece, first step
        const glm::vec3 start = worker.GetTransform().Position();
        Driver.Advance(0.2);
        const glm::quat heading = glm::quatLookAtLH(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
        const float left = glm::angle(glm::inverse(heading) * worker.GetTransform().Rotation());
        Driver.Advance(0.3);
        Worker = &worker;
        return {glm::length(worker.GetTransform().Position() - start), left};
    }
    Demontajnik* Worker = nullptr;
};

TEST_F(CrewWorkerWalkTest, NormalSpeed)
{
    const Walk walk = WalkToFarPiece();
    EXPECT_NEAR(walk.Distance, 2.0f * 0.5f, 0.05f);
    EXPECT_GT(walk.TurnAngleLeft, 0.01f); // a 0.3 s turn is not done after 0.2 s
    EXPECT_FALSE(Trail(*Worker).ActiveSelf());
}

TEST_F(CrewWorkerWalkTest, DoubleSpeedWalksTwiceAsFastTurnsFasterAndShowsTheTrail)
{
    Links.SetDoubleSpeed(true);
    const Walk walk = WalkToFarPiece();
    EXPECT_NEAR(walk.Distance, 4.0f * 0.5f, 0.1f);
    EXPECT_NEAR(walk.TurnAngleLeft, 0.0f, 1e-3f); // 0.15 s turn
    EXPECT_TRUE(Trail(*Worker).ActiveSelf());
    EXPECT_FLOAT_EQ(Worker->Animator()->GetFloat(Demontajnik::SpeedID), 2.0f);

    Links.SetDoubleSpeed(false);
    EXPECT_FALSE(Trail(*Worker).ActiveSelf());
}

TEST_F(CrewWorkerTest, WalksOnlyInTheHorizontalPlane)
{
    const glm::vec3 piece(3.0f, 2.5f, 1.0f);
    AddPiece(piece);
    Demontajnik& worker = MakeWorker({0.0f, 0.7f, 0.0f}, true);
    float highest = 0.0f;
    // Until the dismantling has begun, with the worker standing by the piece.
    ASSERT_TRUE(Driver.RunUntil(
        [&]
        {
            highest = std::max(highest, worker.GetTransform().Position().y);
            return AllPieces[0]->GetTransform().LocalScale().x < 0.99f;
        },
        30.0));
    EXPECT_FLOAT_EQ(highest, 0.7f);
    EXPECT_EQ(worker.GetTransform().Position(), glm::vec3(piece.x + 0.5f, 0.7f, piece.z - 0.5f));
}

TEST_F(CrewWorkerTest, LastPieceNextToTheGateIsStillThrown)
{
    SetLevels(1, 1, 2);
    // The spot by this piece is the gate itself.
    AddPiece({GatePosition.x - 0.5f, 0.0f, GatePosition.z + 0.5f});
    Foreman->SetupDemontajnikov();
    const engine::Ref<Demontajnik> worker = Foreman->Guys().front();
    ASSERT_TRUE(
        Driver.RunUntil([&] { return worker->Animator()->TriggerCount(Demontajnik::FallID) > 0; }, 60.0));
    EXPECT_EQ(Links.Delivered, std::vector<int>{1});
    EXPECT_EQ(worker->Animator()->TriggerCount(Demontajnik::JumpID), 1);
    EXPECT_TRUE(RunToWin());
}

TEST_F(CrewWorkerTest, WorkerWithoutAPieceGoesToTheGateAndFinishesWithoutDelivery)
{
    Demontajnik& worker = MakeWorker({3.0f, 0.0f, 3.0f}, true);
    ASSERT_TRUE(
        Driver.RunUntil([&] { return worker.Animator()->TriggerCount(Demontajnik::FallID) > 0; }, 30.0));
    EXPECT_LE(Horizontal(worker.GetTransform().Position(), GatePosition), 0.25f + 1e-4f);
    EXPECT_FALSE(worker.IsActive());
    EXPECT_TRUE(Links.Delivered.empty());
    EXPECT_EQ(worker.Animator()->PlayedState(), Demontajnik::IdleStateID);
}

TEST_F(CrewWorkerTest, AtTheGateWithNothingLeftItFallsAtOnce)
{
    Demontajnik& worker = MakeWorker(GatePosition + glm::vec3(0.1f, 0.0f, 0.1f), true);
    Driver.Frames(1);
    EXPECT_EQ(worker.Animator()->TriggerCount(Demontajnik::FallID), 1);
    EXPECT_EQ(worker.GetTransform().Position(), GatePosition + glm::vec3(0.1f, 0.0f, 0.1f));
}

TEST_F(CrewWorkerTest, DestroyedWorkerLeavesNoSubscription)
{
    const std::size_t before = Upgrades->SpeedUpgraded.SubscriberCount();
    Demontajnik& worker = MakeWorker({0, 0, 0}, false);
    EXPECT_EQ(Upgrades->SpeedUpgraded.SubscriberCount(), before + 1);
    EXPECT_EQ(Links.DoubleSpeedEvent.SubscriberCount(), 1u);
    Engine.Destroy(worker.GetGameObject());
    Driver.Frames(1);
    EXPECT_EQ(Upgrades->SpeedUpgraded.SubscriberCount(), before);
    EXPECT_EQ(Upgrades->StrengthUpgraded.SubscriberCount(), 0u);
    EXPECT_EQ(Links.DoubleSpeedEvent.SubscriberCount(), 0u);
}

} // namespace
