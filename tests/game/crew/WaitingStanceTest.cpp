/*
 * Checks where a worker's visible figure stands relative to the worker object. Waiting workers
 * share one point at the truck, so only the figure's offset keeps them from overlapping; once a
 * worker has left, that offset must be zero. The tests play a real level, let the release sequence
 * run and read the offsets from the crew.
 */
#include "CrewTestWorld.h"

#include "game/crew/WaitingStance.h"

namespace
{

using crewtest::TruckPosition;

class WaitingStanceTest : public crewtest::CrewWorld
{
protected:
    static glm::vec3 Offset(const game::Demontajnik& worker)
    {
        return worker.GetGameObject().GetComponent<game::WaitingStance>()->WorldOffset();
    }
};

// Five workers, one piece: one is sent out, four wait in the truck, each
// figure on a spot of its own; the one that jumps out lands on itself.
TEST_F(WaitingStanceTest, WaitingFiguresSpreadOverTheBedAndSettleOnTheWorkerOnceItLeaves)
{
    SetLevels(1, 5, 1);
    AddPieces(1);
    PlayLevel();
    Driver.Advance(0.35); // the release sends the first worker out after 0.3 s
    const std::vector<engine::Ref<game::Demontajnik>> crew = Foreman->Guys();
    ASSERT_EQ(crew.size(), 5u);

    std::vector<glm::vec3> figures;
    const game::Demontajnik* leaver = nullptr;
    for (const auto& guy : crew)
    {
        // Either sign marks the one sent out: it may still be in its jump and not yet active, but
        // it has then moved off the truck's point.
        if (guy->IsActive() || Horizontal(guy->GetTransform().Position(), TruckPosition) > 0.01f)
        {
            leaver = guy.Get();
            continue;
        }
        EXPECT_NEAR(Horizontal(guy->GetTransform().Position(), TruckPosition), 0.0f, 1e-4f)
            << "the worker itself waits at the truck's point";
        const glm::vec3 offset = Offset(*guy);
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
        EXPECT_LE(std::abs(offset.x), game::WaitingStance::SpreadHalfSize.x + 1e-4f);
        EXPECT_LE(std::abs(offset.z), game::WaitingStance::SpreadHalfSize.y + 1e-4f);
        figures.push_back(guy->GetTransform().Position() + offset);
    }
    ASSERT_EQ(figures.size(), 4u);
    ASSERT_NE(leaver, nullptr);
    for (std::size_t i = 0; i < figures.size(); ++i)
    {
        for (std::size_t j = i + 1; j < figures.size(); ++j)
        {
            // Each pair is compared once, on the ground plane only.
            EXPECT_GT(Horizontal(figures[i], figures[j]), 0.4f)
                << "figures " << i << " and " << j << " overlap";
        }
    }

    // The jump began about 0.05 s ago, so a full jump's length from here is enough for it to land.
    Driver.Advance(game::Demontajnik::JumpDuration);
    EXPECT_NEAR(glm::length(Offset(*leaver)), 0.0f, 1e-4f);
}

TEST_F(WaitingStanceTest, AWorkerHiredDuringPlayKeepsItsFigureOnItself)
{
    SetLevels(1, 1, 1);
    AddPieces(6);
    PlayLevel();
    Buy(&game::UpgradeSystem::TryUpgradeWorkers);
    Driver.Frames(2);
    ASSERT_EQ(Foreman->Guys().size(), 2u);
    // A hired worker never waits in the truck, so its offset is exactly zero, with no settling to
    // allow for.
    EXPECT_EQ(Offset(*Foreman->Guys().back()), glm::vec3(0.0f));
}

} // namespace
