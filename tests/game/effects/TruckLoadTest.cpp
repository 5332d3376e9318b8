#include "../crew/CrewTestWorld.h"

#include "game/effects/TruckLoad.h"

namespace
{

const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 Blue{0.0f, 0.0f, 1.0f, 1.0f};

// The real level on the crew's test site, with a heap of 2 x 2 + 1 boxes in the truck.
class TruckLoadTest : public crewtest::CrewWorld
{
protected:
    TruckLoadTest()
    {
        engine::GameObject& truck = *Main->FindRoot("Truck");
        Load = &truck.AddComponent<game::TruckLoad>();
        Load->CreateSlots({1.0f, 1.0f}, 0.0f, 0.5f);
    }

    std::vector<const engine::GameObject*> Boxes() const
    {
        std::vector<const engine::GameObject*> boxes;
        const engine::Transform& truck = Load->GetTransform();
        for (std::size_t i = 0; i < truck.ChildCount(); ++i)
        {
            boxes.push_back(&truck.GetChild(i).GetGameObject());
        }
        return boxes;
    }

    int ActiveBoxes() const
    {
        int active = 0;
        for (const engine::GameObject* box : Boxes())
        {
            active += box->ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    game::TruckLoad* Load = nullptr;
};

TEST_F(TruckLoadTest, GrowsWithDeliveriesIsFullOnlyWithTheLastPieceAndStaysThroughTheWin)
{
    ASSERT_EQ(Load->SlotCount(), 5);
    SetLevels(1, 2, 1);
    AddPieces(10);
    PlayLevel();
    EXPECT_EQ(Load->ShownCount(), 0);

    int last = 0;
    bool fullEarly = false;
    ASSERT_TRUE(Driver.RunUntil(
        [&]
        {
            EXPECT_GE(Load->ShownCount(), last) << "the heap never shrinks during a level";
            last = Load->ShownCount();
            fullEarly |= last == Load->SlotCount() && LevelCount() > 0;
            // One box for every two pieces delivered (one frame behind the count at most).
            EXPECT_LE(last, (10 - LevelCount()) / 2);
            return WinCount > 0;
        },
        600.0));
    EXPECT_FALSE(fullEarly);
    EXPECT_EQ(Load->ShownCount(), Load->SlotCount());
    EXPECT_EQ(ActiveBoxes(), Load->SlotCount());

    // The next building clears the bed (the old heap sinks away); its boxes start again from nothing.
    Controller->PlayLevel();
    ASSERT_TRUE(Driver.RunUntil([&] { return Started > 1; }, 10.0));
    EXPECT_EQ(Load->ShownCount(), 0);
    Driver.Advance(game::TruckLoad::ClearDuration + 0.1);
    EXPECT_EQ(ActiveBoxes(), 0);
}

TEST_F(TruckLoadTest, BoxesPopUpWhenThePiecesLandInTheBuildingsColours)
{
    SetLevels(1, 1, 1);
    AddPieces(5); // one box a piece
    // Taken first: the last added. The first three taken are red, the last two blue.
    const engine::Transform& building = BuildingTemplate->GetTransform();
    for (std::size_t i = 0; i < building.ChildCount(); ++i)
    {
        building.GetChild(i).GetGameObject().GetComponent<engine::MeshRenderer>()->Color = i < 2 ? Blue : Red;
    }
    PlayLevel();

    ASSERT_TRUE(Driver.RunUntil([&] { return Load->ShownCount() > 0; }, 120.0));
    const engine::GameObject& first = *Boxes()[0];
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(first.GetTransform().LocalScale(), glm::vec3(0.0f)) << "still in the air";
    Driver.Advance(game::TruckLoad::LandDelay + game::TruckLoad::PopDuration + 0.1);
    EXPECT_GT(first.GetTransform().LocalScale().x, 0.3f);

    ASSERT_TRUE(RunToWin());
    const std::vector<const engine::GameObject*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_EQ(boxes[i]->GetComponent<engine::MeshRenderer>()->Color, i < 3 ? Red : Blue) << "box " << i;
    }
}

} // namespace
