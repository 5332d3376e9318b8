/*
 * Puts single workers through walking, dismantling, carrying, throwing and falling, and checks
 * their loads, movement, poses, effects and event subscriptions. Tests of whole loads set levels
 * and pieces first and then call PlayLevel, which brings up the Foreman's crew; tests of one
 * worker stand the building up and place the worker themselves with MakeWorker. A check made
 * straight after a call sees what that call did at once, while one made after Driver has run
 * frames sees what the simulation did. Throws are read back from Delivered, which holds one piece
 * count per throw.
 */
#include "CrewTestWorld.h"

#include <glm/geometric.hpp>

namespace
{

using crewtest::GatePosition;
using crewtest::TruckPosition;
using game::Demontajnik;

class DemontajnikTest : public crewtest::CrewWorld
{
};

TEST_F(DemontajnikTest, StrengthOneCarriesEveryPieceAlone)
{
    // The levels stay at the fixture's defaults, where one piece fills a load, so four pieces make
    // four throws.
    AddPieces(4);
    PlayLevel();
    ASSERT_TRUE(RunToWin());
    EXPECT_EQ(Delivered, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(DemontajnikTest, RunningOutThrowsThePartialLoadAndFalls)
{
    // The second level sets the crew size and the third the load size. Four pieces at three a load
    // give one full throw, then a single piece that can't fill the next load and is thrown because
    // nothing is left to take: 3, then 1.
    SetLevels(1, 1, 3);
    AddPieces(4);
    PlayLevel();
    const engine::Ref<Demontajnik> worker = Foreman->Guys().front();
    ASSERT_TRUE(Driver.RunUntil([&] { return Fell(*worker); }, 120.0));
    EXPECT_EQ(Delivered, (std::vector<int>{3, 1}));
    EXPECT_EQ(JumpsAtThrows, 2);
    EXPECT_FALSE(worker->IsActive());
    EXPECT_EQ(worker->PiecesInHands(), 0u);
    // The animator needs frames to take the trigger and enter the state, so both are read after
    // two more.
    Driver.Frames(2);
    EXPECT_TRUE(InState(*worker, "Fall"));
    EXPECT_FALSE(worker->Animator()->IsTriggerSet(Demontajnik::FallID)); // set once, taken once
    EXPECT_TRUE(RunToWin());
}

TEST_F(DemontajnikTest, StrengthRisingMidLoadRaisesThatLoad)
{
    // The load size starts at 2 and rises to 3 while one piece is in hand, so five pieces go out
    // as 3 and 2. If the new strength waited for the next load, they would go out as 2 and 3.
    SetLevels(1, 1, 2);
    AddPieces(5);
    PlayLevel();
    const engine::Ref<Demontajnik> worker = Foreman->Guys().front();
    ASSERT_TRUE(Driver.RunUntil([&] { return worker->PiecesInHands() == 1; }, 60.0));
    EXPECT_FALSE(worker->StrengthUpFX()->IsPlaying());
    Coins->SetCoins(10);
    ASSERT_TRUE(Upgrades->TryUpgradeStrength());
    EXPECT_TRUE(worker->StrengthUpFX()->IsPlaying()); // working: the effect plays
    // The effect starts playing within the purchase, but its particles are counted only after a
    // frame has run.
    Driver.Frames(1);
    EXPECT_GT(worker->StrengthUpFX()->ParticleCount(), 0u);
    ASSERT_TRUE(RunToWin());
    EXPECT_EQ(Delivered, (std::vector<int>{3, 2}));
}

TEST_F(DemontajnikTest, UpgradesReachOnlyWorkingWorkers)
{
    // The crew is released from the back of the list, so Guys()[1] goes out first and takes the
    // only piece, while Guys()[0] is left waiting.
    SetLevels(1, 2, 1);
    AddPieces(1);
    PlayLevel();
    Demontajnik& waiting = *Foreman->Guys()[0].Get();
    Demontajnik& working = *Foreman->Guys()[1].Get();
    Driver.Advance(1.2); // the second worker was released and has landed
    ASSERT_TRUE(working.IsActive());
    ASSERT_FALSE(waiting.IsActive());
    EXPECT_FLOAT_EQ(waiting.Animator()->GetFloat(Demontajnik::SpeedID), 2.0f);

    Buy(&game::UpgradeSystem::TryUpgradeSpeed);
    EXPECT_TRUE(working.SpeedUpFX()->IsPlaying());
    EXPECT_FLOAT_EQ(working.Animator()->GetFloat(Demontajnik::SpeedID), 3.0f);
    EXPECT_FALSE(waiting.SpeedUpFX()->IsPlaying());
    EXPECT_FLOAT_EQ(waiting.Animator()->GetFloat(Demontajnik::SpeedID), 2.0f);

    ASSERT_TRUE(Driver.RunUntil([&] { return !working.IsActive(); }, 60.0)); // finished
    // The first burst must be over here, or the checks after the next purchases couldn't tell it
    // from a new one.
    ASSERT_FALSE(working.SpeedUpFX()->IsPlaying());                          // the burst is long over
    EXPECT_FALSE(working.SpeedUpFX()->GetGameObject().ActiveSelf());         // and its emitter rests
    Buy(&game::UpgradeSystem::TryUpgradeSpeed);
    Buy(&game::UpgradeSystem::TryUpgradeStrength);
    EXPECT_FALSE(working.SpeedUpFX()->IsPlaying());
    EXPECT_FALSE(working.StrengthUpFX()->IsPlaying());
    // Still the 3 from the first purchase: a finished worker ignores later upgrades.
    EXPECT_FLOAT_EQ(working.Animator()->GetFloat(Demontajnik::SpeedID), 3.0f);
    EXPECT_FALSE(waiting.SpeedUpFX()->IsPlaying());
}

TEST_F(DemontajnikTest, AnimatorSpeedIsCappedAtSeven)
{
    StandBuilding();
    // Set on the template before the worker is made, so that the worker has the modifier from the
    // start.
    Template->SetSpeedModifier(5.0f); // 2 x 5 = 10
    Demontajnik& worker = MakeWorker({0, 0, 0}, false);
    EXPECT_FLOAT_EQ(worker.Animator()->GetFloat(Demontajnik::SpeedID), 7.0f);
}

// The animator's side: walking swings the limbs, waiting rests them, a throw
// hops and the end of the work lays the figure down.
TEST_F(DemontajnikTest, AnimatorStatesPoseTheFigure)
{
    Engine.SetPresenting(true); // poses are written only where someone sees them
    // The worker stands half a unit beside the piece in x and z, here at (6.5, 1.5), about 6.7
    // units away. At 2 units a second that takes over 3 s, so it is still walking after 0.5 s.
    AddPiece({6.0f, 0.0f, 2.0f});
    StandBuilding();
    Demontajnik& worker = MakeWorker({0.0f, 0.0f, 0.0f}, true);
    const engine::Transform& model = worker.Animator()->GetTransform();
    const engine::Transform& leg = *model.Find("LegL");
    Driver.Advance(0.5);
    ASSERT_TRUE(InState(worker, "Walk"));
    // A swinging leg passes through its rest pose, so one frame alone could show almost no angle;
    // the largest of 60 frames is kept.
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        Driver.Frames(1);
        widest = std::max(widest, glm::angle(leg.LocalRotation()));
    }
    EXPECT_GT(widest, glm::radians(20.0f)); // the legs swing while walking

    // At the gate it rests, throws, and once done it falls.
    bool threw = false;
    // Throwing and resting are passing states, so each flag stays set once seen. Rest needs Idle
    // and a leg back at its rest rotation in the same evaluation.
    bool restedAtGate = false;
    ASSERT_TRUE(Driver.RunUntil(
        [&]
        {
            threw = threw || InState(worker, "Throw");
            restedAtGate =
                restedAtGate || (InState(worker, "Idle") && glm::angle(leg.LocalRotation()) < 1e-4f);
            return Fell(worker);
        },
        60.0));
    EXPECT_TRUE(threw);
    EXPECT_TRUE(restedAtGate);
    Driver.Advance(1.0);
    EXPECT_TRUE(InState(worker, "Fall"));
    EXPECT_GT(glm::angle(model.LocalRotation()), glm::radians(60.0f)); // lying down
}

// Walks a worker toward a far piece and returns the distance covered in 0.5 s
// after the first walking frame, and the turn it had made after 0.2 s.
struct Walk
{
    float Distance;
    float TurnAngleLeft; // radians from the final heading, 0.2 s into the turn
};

class DemontajnikWalkTest : public DemontajnikTest
{
protected:
    // At 20 units the piece is out of reach within 0.5 s even at 4 units a second, so arrival
    // never shortens the measured distance.
    Walk WalkToFarPiece()
    {
        AddPiece({20.0f, 0.0f, 0.0f});
        StandBuilding();
        Demontajnik& worker = MakeWorker({0.0f, 0.0f, 0.0f}, true);
        // glm's quaternion constructor takes w first, so this is the identity and leaves a quarter
        // turn to make.
        worker.GetTransform().SetRotation(glm::quat(1, 0, 0, 0)); // facing +z, the piece is at +x
        Driver.Frames(1);                                         // Start: takes the piece, first step
        const glm::vec3 start = worker.GetTransform().Position();
        Driver.Advance(0.2);
        const glm::quat heading = glm::quatLookAtLH(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
        // The product is the rotation still separating the worker from its final heading; its
        // angle falls from about pi/2 to 0.
        const float left = glm::angle(glm::inverse(heading) * worker.GetTransform().Rotation());
        Driver.Advance(0.3);
        Worker = &worker;
        return {glm::length(worker.GetTransform().Position() - start), left};
    }
    // Null until WalkToFarPiece has run, then a non-owning pointer to the worker it made.
    Demontajnik* Worker = nullptr;
};

TEST_F(DemontajnikWalkTest, NormalSpeed)
{
    const Walk walk = WalkToFarPiece();
    // 2 units a second for 0.5 s gives 1.0, which holds only if the worker walks while it is still
    // turning.
    EXPECT_NEAR(walk.Distance, 2.0f * 0.5f, 0.05f);
    EXPECT_GT(walk.TurnAngleLeft, 0.01f); // a 0.3 s turn is not done after 0.2 s
    EXPECT_FALSE(Worker->DoubleSpeedTrail()->ActiveSelf());
}

TEST_F(DemontajnikWalkTest, DoubleSpeedWalksTwiceAsFastTurnsFasterAndShowsTheTrail)
{
    // Switched on before the worker is made, so the first step and the turn already run at the
    // bonus speed.
    SpeedPanel->SetBonusActive(true);
    const Walk walk = WalkToFarPiece();
    EXPECT_NEAR(walk.Distance, 4.0f * 0.5f, 0.1f);
    EXPECT_NEAR(walk.TurnAngleLeft, 0.0f, 1e-3f); // 0.15 s turn
    EXPECT_TRUE(Worker->DoubleSpeedTrail()->ActiveSelf());
    // The bonus doubles the movement but leaves the animator's speed value at 2.
    EXPECT_FLOAT_EQ(Worker->Animator()->GetFloat(Demontajnik::SpeedID), 2.0f);

    SpeedPanel->SetBonusActive(false);
    // No frame runs after the switch, so the trail has to go off within the change itself.
    EXPECT_FALSE(Worker->DoubleSpeedTrail()->ActiveSelf());
}

TEST_F(DemontajnikTest, WalksOnlyInTheHorizontalPlane)
{
    // The piece is at height 2.5 and the worker at 0.7, so any climb toward the piece would show
    // in y. The worker should end at (3.5, 0.7, 0.5).
    const glm::vec3 piece(3.0f, 2.5f, 1.0f);
    AddPiece(piece);
    StandBuilding();
    Demontajnik& worker = MakeWorker({0.0f, 0.7f, 0.0f}, true);
    float highest = 0.0f;
    // Until the dismantling has begun, with the worker standing by the piece.
    ASSERT_TRUE(Driver.RunUntil(
        [&]
        {
            highest = std::max(highest, worker.GetTransform().Position().y);
            // A shrinking scale is the sign that dismantling has begun.
            return AllPieces[0]->GetTransform().LocalScale().x < 0.99f;
        },
        30.0));
    EXPECT_FLOAT_EQ(highest, 0.7f);
    EXPECT_EQ(worker.GetTransform().Position(), glm::vec3(piece.x + 0.5f, 0.7f, piece.z - 0.5f));
}

TEST_F(DemontajnikTest, LastPieceNextToTheGateIsStillThrown)
{
    // With a load size of 2 and one piece the load never fills, so the throw has to come from
    // running out, with no walk between taking and throwing.
    SetLevels(1, 1, 2);
    // The spot by this piece is the gate itself.
    AddPiece({GatePosition.x - 0.5f, 0.0f, GatePosition.z + 0.5f});
    PlayLevel();
    const engine::Ref<Demontajnik> worker = Foreman->Guys().front();
    ASSERT_TRUE(Driver.RunUntil([&] { return Fell(*worker); }, 60.0));
    EXPECT_EQ(Delivered, std::vector<int>{1});
    EXPECT_EQ(JumpsAtThrows, 1);
    EXPECT_TRUE(RunToWin());
}

TEST_F(DemontajnikTest, WorkerWithoutAPieceGoesToTheGateAndFinishesWithoutDelivery)
{
    StandBuilding();
    Demontajnik& worker = MakeWorker({3.0f, 0.0f, 3.0f}, true);
    bool idled = false;
    ASSERT_TRUE(Driver.RunUntil(
        [&]
        {
            idled = idled || InState(worker, "Idle");
            return Fell(worker);
        },
        30.0));
    // The worker may stop up to 0.25 units from the gate; the extra 1e-4 absorbs rounding.
    EXPECT_LE(Horizontal(worker.GetTransform().Position(), GatePosition), 0.25f + 1e-4f);
    EXPECT_FALSE(worker.IsActive());
    EXPECT_TRUE(Delivered.empty());
    EXPECT_TRUE(idled); // "Idle" at the gate
}

TEST_F(DemontajnikTest, AtTheGateWithNothingLeftItFallsAtOnce)
{
    StandBuilding();
    // An offset of 0.1 in x and z is about 0.14 units, already within the 0.25 arrival distance,
    // so the worker falls without taking a step.
    Demontajnik& worker = MakeWorker(GatePosition + glm::vec3(0.1f, 0.0f, 0.1f), true);
    Driver.Frames(1);
    EXPECT_TRUE(InState(worker, "Fall"));
    EXPECT_EQ(worker.GetTransform().Position(), GatePosition + glm::vec3(0.1f, 0.0f, 0.1f));
}

TEST_F(DemontajnikTest, DestroyedWorkerLeavesNoSubscription)
{
    StandBuilding();
    // Speed upgrades are compared with the count before the worker existed, so other listeners
    // don't matter. The other two events are checked against absolute counts and must have no
    // other listener here.
    const std::size_t before = Upgrades->SpeedUpgraded.SubscriberCount();
    Demontajnik& worker = MakeWorker({0, 0, 0}, false);
    EXPECT_EQ(Upgrades->SpeedUpgraded.SubscriberCount(), before + 1);
    EXPECT_EQ(SpeedPanel->BonusActiveChanged.SubscriberCount(), 1u);
    Engine.Destroy(worker.GetGameObject());
    Driver.Frames(1);
    EXPECT_EQ(Upgrades->SpeedUpgraded.SubscriberCount(), before);
    EXPECT_EQ(Upgrades->StrengthUpgraded.SubscriberCount(), 0u);
    EXPECT_EQ(SpeedPanel->BonusActiveChanged.SubscriberCount(), 0u);
}

} // namespace
