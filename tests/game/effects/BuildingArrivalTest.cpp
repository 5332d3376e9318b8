/*
 * Plays levels on the crew's test site and watches the dust that BuildingArrival raises when a
 * building lands. The arrival count tells how many landings were noticed, and the active child
 * objects tell whether a puff is still showing. The test follows one building from landing to
 * rest, then a second one through its flight.
 */
#include "../crew/CrewTestWorld.h"

#include "game/effects/BuildingArrival.h"

namespace
{

class BuildingArrivalTest : public crewtest::CrewWorld
{
protected:
    BuildingArrivalTest()
    {
        Dust = &Main->CreateGameObject("Arrival").AddComponent<game::BuildingArrival>();
        Dust->CreatePuffs(6, 0.5f, 1.0f, 2.0f);
        // Away from the origin, so the position checks below fail if the dust stays where it was
        // created.
        BuildingTemplate->GetTransform().SetPosition({1.0f, 0.0f, 3.0f});
    }

    int ActiveBalls() const
    {
        int active = 0;
        const engine::Transform& ring = Dust->GetTransform();
        for (std::size_t i = 0; i < ring.ChildCount(); ++i)
        {
            active += ring.GetChild(i).GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    game::BuildingArrival* Dust = nullptr;
};

TEST_F(BuildingArrivalTest, PuffsOnceWhereEachBuildingComesToRestThenClears)
{
    SetLevels(1, 1, 1);
    AddPieces(2);
    PlayLevel(); // returns once the building has landed and the crew is out
    Driver.Frames(1);
    EXPECT_EQ(Dust->Arrivals(), 1);
    EXPECT_EQ(ActiveBalls(), 6);
    const glm::vec3 at = Dust->GetTransform().Position();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 3.0f, 1e-4f);
    for (std::size_t i = 0; i < Dust->GetTransform().ChildCount(); ++i)
    {
        const glm::vec3 offset = Dust->GetTransform().GetChild(i).LocalPosition();
        // Distance in the ground plane only; height is left out. The bounds 1 and 2 are the last
        // two arguments given to CreatePuffs.
        const float out = std::sqrt(offset.x * offset.x + offset.z * offset.z);
        EXPECT_GE(out, 1.0f - 1e-4f);
        EXPECT_LE(out, 2.0f + 1e-4f);
    }

    Driver.Advance(game::BuildingArrival::PuffSeconds + 0.1);
    EXPECT_EQ(ActiveBalls(), 0);
    EXPECT_EQ(Dust->Arrivals(), 1) << "a building at rest puffs once";

    // The next building: nothing while it flies, one puff when it lands.
    ASSERT_TRUE(RunToWin());
    // Called on the controller directly, because the fixture's PlayLevel would return only after
    // the landing and the test has to look halfway through the flight.
    Controller->PlayLevel();
    Driver.Advance(game::LevelsSystem::FlyInDuration * 0.5);
    EXPECT_EQ(Dust->Arrivals(), 1);
    ASSERT_TRUE(Driver.RunUntil([&] { return Started > 1; }, 10.0));
    Driver.Frames(1);
    EXPECT_EQ(Dust->Arrivals(), 2);
}

} // namespace
