#include "CrewTestWorld.h"

#include <algorithm>

namespace
{

using crewtest::GatePosition;
using crewtest::SpawnPosition;
using crewtest::TruckPosition;

class ProrabTest : public crewtest::CrewWorld
{
protected:
    bool AllGone() const
    {
        return std::none_of(Crew.begin(), Crew.end(), [](const auto& guy) { return static_cast<bool>(guy); });
    }
    // The game controller plays the level; the crew it set up.
    void SetupCrew()
    {
        PlayLevel();
        Crew = Foreman->Guys();
    }
    std::vector<engine::Ref<game::Demontajnik>> Crew;
};

// The game's own level: the controller sets the building up and sends the
// crew out, the level service counts the throws and wins the level.
TEST_F(ProrabTest, WholeLevelDeliversEveryPieceOnceAndWinsOnce)
{
    SetWorld(1);
    SetLevels(1, 3, 2);
    AddPieces(9);
    SetupCrew();
    ASSERT_EQ(Crew.size(), 3u);
    ASSERT_EQ(AllPieces.size(), 9u);
    EXPECT_EQ(LevelCount(), 9);

    ASSERT_TRUE(Driver.RunUntil([&] { return ZeroReached > 0; }, 600.0));
    EXPECT_EQ(WinCount, 0); // the win comes 1 s later
    Driver.Advance(0.5);    // the last throw's pieces vanish 0.35 s into their flight
    for (const auto& piece : AllPieces)
    {
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
    }
    ASSERT_TRUE(RunToWin());
    EXPECT_EQ(DeliveredTotal(), 9);
    EXPECT_EQ(ZeroReached, 1);
    EXPECT_EQ(LevelCount(), 0);
    EXPECT_EQ(Levels->TotalLevelsPassed(), 1);
    EXPECT_EQ(Coins->Coins(), 9u * 50u); // world 1: 50 a piece
    for (int n : Delivered)
    {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 2);
    }

    Driver.Frames(1);
    EXPECT_TRUE(Foreman->Guys().empty());
    EXPECT_TRUE(AllGone());
    Driver.Advance(5.0);
    EXPECT_EQ(WinCount, 1);
}

TEST_F(ProrabTest, ReleasesInReverseOrderEveryPointThreeSecondsWhilePiecesLast)
{
    SetLevels(1, 4, 1);
    AddPieces(2);
    SetupCrew();
    ASSERT_EQ(Crew.size(), 4u);

    Driver.Advance(0.25);
    for (const auto& guy : Crew)
    {
        EXPECT_FALSE(guy->HasTargetPiece());
        EXPECT_EQ(guy->GetTransform().Position(), TruckPosition); // moved itself to the truck
    }
    Driver.Advance(0.1);
    EXPECT_TRUE(Crew[3]->HasTargetPiece());
    EXPECT_FALSE(Crew[2]->HasTargetPiece());
    Driver.Advance(0.3);
    EXPECT_TRUE(Crew[2]->HasTargetPiece());

    Driver.Advance(0.75); // the second jump has landed
    EXPECT_TRUE(Crew[3]->IsActive());
    EXPECT_TRUE(Crew[2]->IsActive());
    EXPECT_LE(crewtest::CrewWorld::Horizontal(Crew[2]->GetTransform().Position(), GatePosition), 0.5f);

    Driver.Advance(3.0); // the sequence has stopped; no delivery yet
    ASSERT_TRUE(Delivered.empty());
    for (int i : {0, 1})
    {
        EXPECT_FALSE(Crew[i]->IsActive());
        EXPECT_FALSE(Crew[i]->HasTargetPiece());
        EXPECT_EQ(Crew[i]->GetTransform().Position(), TruckPosition);
    }
    ASSERT_TRUE(RunToWin());
    Driver.Frames(1);
    EXPECT_TRUE(AllGone()); // the waiting ones go with the rest
}

TEST_F(ProrabTest, SingleWorkerLeavesPointThreeSecondsAfterSetup)
{
    AddPieces(1);
    SetupCrew();
    ASSERT_EQ(Crew.size(), 1u);
    Driver.Advance(0.28);
    EXPECT_FALSE(Crew[0]->HasTargetPiece());
    Driver.Advance(0.05);
    EXPECT_TRUE(Crew[0]->HasTargetPiece());
    // Facing the gate while it waited: forward points from the truck toward the gate.
    EXPECT_GT(Crew[0]->GetTransform().Forward().z, 0.99f);
}

TEST_F(ProrabTest, WorkersUpgradeAddsOneWorkingWorkerAtTheSpawnPoint)
{
    AddPieces(6);
    SetupCrew();
    int spawned = 0;
    Foreman->DemontajnikSpawned.Subscribe([&] { ++spawned; });
    Driver.Advance(1.0);

    EXPECT_FALSE(SpawnFX->IsPlaying());
    Coins->SetCoins(10);
    ASSERT_TRUE(Upgrades->TryUpgradeWorkers());
    ASSERT_EQ(Foreman->Guys().size(), 2u);
    const engine::Ref<game::Demontajnik> added = Foreman->Guys().back();
    EXPECT_EQ(added->GetTransform().Position(), SpawnPosition);
    EXPECT_EQ(spawned, 1);
    EXPECT_TRUE(SpawnFX->IsPlaying());
    Driver.Frames(1);
    EXPECT_EQ(SpawnFX->ParticleCount(), 12u); // its one burst
    EXPECT_TRUE(added->IsActive());
    EXPECT_TRUE(added->HasTargetPiece());

    Crew = Foreman->Guys();
    ASSERT_TRUE(RunToWin());
    EXPECT_EQ(DeliveredTotal(), 6);
    Driver.Frames(1);
    EXPECT_TRUE(AllGone());
}

TEST_F(ProrabTest, DoubleProfitDeliveryInWorldTwoPaysAndEmitsLater)
{
    SetWorld(2);
    ProfitPanel->SetBonusActive(true);
    SetLevels(1, 1, 3);
    AddPieces(3);
    SetupCrew();
    ASSERT_TRUE(Driver.RunUntil([&] { return !Delivered.empty(); }, 120.0));
    EXPECT_EQ(Delivered, std::vector<int>{3});
    EXPECT_EQ(Coins->Coins(), 3000u);
    EXPECT_EQ(LevelCount(), 0);
    EXPECT_EQ(MoneyFX->ParticleCount(), 0u);

    Engine.GetTime().SetTimeScale(0.0f); // the money effect runs in real time
    Driver.Advance(0.15);
    EXPECT_EQ(MoneyFX->ParticleCount(), 0u);
    Driver.Advance(0.1);
    EXPECT_EQ(MoneyFX->ParticleCount(), 6u);
}

TEST_F(ProrabTest, PayTable)
{
    struct Case
    {
        int World;
        int Dollars;
        std::uint64_t Coins;
    };
    for (const Case& c : {Case{0, 1, 5}, Case{0, 2, 10}, Case{1, 1, 50}, Case{1, 2, 100}, Case{2, 1, 500},
                          Case{2, 6, 3000}, Case{3, 1, 5000}, Case{3, 2, 10000}, Case{9, 1, 5000000000ull}})
    {
        EXPECT_EQ(game::Prorab::DeliveryPay(c.World, c.Dollars), c.Coins) << c.World << " " << c.Dollars;
    }
}

TEST_F(ProrabTest, WorldChangeRemovesTheCrewAndEndsTheRelease)
{
    SetLevels(1, 3, 1);
    AddPieces(5);
    SetupCrew();
    Driver.Advance(0.35); // one worker is out, with a piece
    Worlds->WorldChanged.Raise();
    Driver.Frames(1);
    EXPECT_TRUE(Foreman->Guys().empty());
    EXPECT_TRUE(AllGone());

    // The world's level is played afresh: its building flies in whole and a
    // new crew waits; the old release sequence sends nobody out meanwhile.
    ASSERT_TRUE(Driver.RunUntil([&] { return Started == 2; }, 10.0));
    ASSERT_NE(Levels->CurrentLevelInstance(), nullptr);
    EXPECT_EQ(Levels->CurrentLevelInstance()->PiecesCount(), 5);
    ASSERT_EQ(Foreman->Guys().size(), 3u);
    Driver.Advance(0.25);
    EXPECT_EQ(Levels->CurrentLevelInstance()->PiecesCount(), 5);
    for (const auto& guy : Foreman->Guys())
    {
        EXPECT_FALSE(guy->HasTargetPiece());
    }
}

TEST_F(ProrabTest, ConsecutiveClonesNeverShareATemplate)
{
    game::WorkerTemplateSettings second;
    second.Name = "Other";
    game::Demontajnik& other = game::BuildWorkerTemplate(Engine.Scenes().TemplateScene(), second);
    Foreman->SetPrefabs({Template, &other});
    SetLevels(1, 5, 1);
    SetupCrew();
    ASSERT_EQ(Crew.size(), 5u);
    EXPECT_EQ(Crew[0]->GetGameObject().Name().rfind("Other", 0), 0u); // never template 0 first
    for (std::size_t i = 1; i < Crew.size(); ++i)
    {
        EXPECT_NE(Crew[i]->GetGameObject().Name(), Crew[i - 1]->GetGameObject().Name());
    }
}

} // namespace
