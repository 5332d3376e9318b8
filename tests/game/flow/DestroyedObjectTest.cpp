/*
 * Checks how a building is turned into an ordered list of pieces, how pieces are taken or removed
 * from it, and how one piece is scaled and shrunk. Sort needs an object named "Gate" to measure
 * from and stores the farthest pieces first. GetPiece and DismantleTo both work from the end of
 * that list, so the pieces nearest the gate go first. The tests place the gate and the children,
 * finish the scene and only then call Sort.
 */
#include "game/flow/DestroyedObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace
{

struct DestroyedObjectTest : ::testing::Test
{
    // The members are built before this body runs, so the engine, the scene and the building exist
    // before the platform is installed. The destructor body runs before the members go, so the
    // services are withdrawn while Platform is still alive.
    DestroyedObjectTest() { game::SetPlatform(Platform.Services()); }
    ~DestroyedObjectTest() override { game::SetPlatform({}); }

    // The name is the child's index in the hierarchy ("p0", "p1" and so on), which the order
    // checks rely on.
    engine::GameObject& AddChild(glm::vec3 position, glm::vec3 scale = glm::vec3(0.5f))
    {
        engine::GameObject& child =
            Building.CreateChild("p" + std::to_string(Building.GetTransform().ChildCount()));
        child.GetTransform().SetLocalPosition(position);
        child.GetTransform().SetLocalScale(scale);
        child.AddComponent<engine::MeshRenderer>();
        return child;
    }

    platform::HeadlessPlatform Platform;
    engine::Engine Engine;
    // Each of these is made from the member above it, so the declaration order must stay as it is.
    engine::Scene& Scene = Engine.Scenes().CreateScene("Authoring");
    engine::GameObject& Building = Scene.CreateGameObject("Building");
    game::DestroyedObject& Destroyed = Building.AddComponent<game::DestroyedObject>();
};

TEST_F(DestroyedObjectTest, SortTakesNearestFirstThenTopFirstAndKeepsHierarchyOrderOnTies)
{
    Scene.CreateGameObject("Gate").GetTransform().SetPosition(glm::vec3(0, 0, -5));
    engine::GameObject& far = AddChild({0, 0, 5});
    engine::GameObject& lowNear = AddChild({0, 0, 0});
    // Height does not count towards the distance: with it, this piece would be about 5.1 from the
    // gate and come after lowNear at 5.
    engine::GameObject& highNear = AddChild({0, 1, 0});  // stacked on lowNear
    engine::GameObject& sideNear = AddChild({3, 1, -1}); // same distance (5) and height as highNear
    // Only 1 away from the gate, so it would be taken first if inactive children were listed.
    engine::GameObject& hidden = AddChild({0, 0, -4});
    hidden.SetActive(false);
    // The sixth direct child. It gets a piece although its renderer sits one level below, while
    // the grandchild gets none.
    Building.CreateChild("p5").CreateChild("grandchild").AddComponent<engine::MeshRenderer>();
    Engine.Scenes().FinishBuilding(Scene);

    ASSERT_TRUE(Destroyed.Sort());
    std::vector<std::string> taken;
    // Each call removes the piece it returns, and null marks the empty list.
    while (game::Piece* piece = Destroyed.GetPiece())
    {
        taken.push_back(piece->GetGameObject().Name());
    }
    (void)far, (void)lowNear, (void)highNear, (void)sideNear;
    // p5 (at the root's origin, distance 5, height 0) ties with p1 and comes later in hierarchy order.
    EXPECT_EQ(taken, (std::vector<std::string>{"p3", "p2", "p5", "p1", "p0"}));
    EXPECT_NE(hidden.GetComponent<game::Piece>(), nullptr) << "inactive children get a piece too";
    EXPECT_EQ(Building.GetTransform().Find("p5/grandchild")->GetGameObject().GetComponent<game::Piece>(),
              nullptr);
    EXPECT_FALSE(Destroyed.CanGetPiece());
    EXPECT_EQ(Destroyed.GetPiece(), nullptr);
    EXPECT_EQ(Destroyed.PiecesCount(), 0);
}

TEST_F(DestroyedObjectTest, SortWithoutAGateLogsAndChangesNothing)
{
    AddChild({0, 0, 0});
    Engine.Scenes().FinishBuilding(Scene);
    EXPECT_FALSE(Destroyed.Sort());
    ASSERT_EQ(Platform.Log().Lines().size(), 1u);
    EXPECT_EQ(Platform.Log().Lines()[0].Level, platform::LogLevel::Error);
    EXPECT_EQ(Platform.Log().Lines()[0].Text, game::DestroyedObject::NoGateMessage);
    EXPECT_EQ(Destroyed.PiecesCount(), 0);
    // Sort gives up before it adds any piece component.
    EXPECT_EQ(Building.GetTransform().GetChild(0).GetGameObject().GetComponent<game::Piece>(), nullptr);
}

TEST_F(DestroyedObjectTest, CalculateScaleFitsTheLargestExtentAndClamps)
{
    struct Case
    {
        glm::vec3 Scale;
        float ParentScale;
        float Expected;
    };
    // Worked through: 0.4 / 0.1 = 4 is clamped to 3; 0.4 / 0.8 = 0.5; the third case uses its
    // largest side, 0.8, and gives 0.5 again; 0.5 under a parent of 2 is 1.0 in the world, so 0.4
    // times the parent's 2 gives 0.8.
    for (const Case& c : {Case{glm::vec3(0.1f), 1.0f, 3.0f}, Case{glm::vec3(0.8f), 1.0f, 0.5f},
                          Case{glm::vec3(0.2f, 0.8f, 0.1f), 1.0f, 0.5f}, Case{glm::vec3(0.5f), 2.0f, 0.8f}})
    {
        Building.GetTransform().SetLocalScale(glm::vec3(c.ParentScale));
        engine::GameObject& child = Building.CreateChild("piece");
        // The scale goes on the mesh child, so the piece's own scale stays out of the result.
        child.CreateChild("mesh").AddComponent<engine::MeshRenderer>().GetTransform().SetLocalScale(c.Scale);
        game::Piece& piece = child.AddComponent<game::Piece>();
        piece.CalculateScale();
        // 0.4 / (largest world extent) clamped to [0, 3], times own and parent x scale.
        EXPECT_NEAR(piece.ScaleInHands, c.Expected, 1e-5f) << c.Scale.x << " under " << c.ParentScale;
    }
    Platform.Log().Clear();
    // The parent's scale is still 2 from the last case. A fresh calculation for this first piece
    // would give 4, so the logged 3 is the stored value.
    Building.GetTransform().GetChild(0).GetGameObject().GetComponent<game::Piece>()->ShowScale();
    EXPECT_EQ(Platform.Log().Lines().at(0).Text, "Scale: 3");
}

TEST_F(DestroyedObjectTest, DismantleToRemovesThePiecesTakenFirst)
{
    Scene.CreateGameObject("Gate").GetTransform().SetPosition(glm::vec3(0, 0, -5));
    for (int i = 0; i < 20; ++i)
    {
        AddChild({0, 0, static_cast<float>(i)});
    }
    Engine.Scenes().FinishBuilding(Scene);
    ASSERT_TRUE(Destroyed.Sort());
    // A copy, so the entries that DismantleTo drops from the building's list can still be checked.
    const auto all = Destroyed.Pieces();

    // A target equal to the count, above it or negative removes nothing.
    for (int unchanged : {20, 25, -1})
    {
        Destroyed.DismantleTo(unchanged);
        EXPECT_EQ(Destroyed.PiecesCount(), 20) << unchanged;
    }
    Destroyed.DismantleTo(7);
    EXPECT_EQ(Destroyed.PiecesCount(), 7);
    // The references are checked only after a frame has run, to let the destruction finish.
    engine::HeadlessDriver(Engine).Frames(1);
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ(static_cast<bool>(all[i]), i < 7)
            << "the last 13 entries (nearest the gate) are gone: " << i;
    }
}

TEST_F(DestroyedObjectTest, DismantleShrinksThePieceToZeroInFourSeconds)
{
    game::Piece& piece = AddChild({0, 0, 0}).AddComponent<game::Piece>();
    // Has no behaviour of its own; it only gives the routine a component to run on.
    struct Runner : engine::Component
    {
    };
    Runner& runner = Scene.CreateGameObject("Runner").AddComponent<Runner>();
    Engine.Scenes().FinishBuilding(Scene);
    bool done = false;
    runner.StartRoutine(
        [](game::Piece& p, bool& flag) -> engine::Routine
        {
            co_await p.Dismantle();
            flag = true;
        }(piece, done));
    engine::HeadlessDriver driver(Engine);
    // 3.9 and then 4.1 seconds in total bracket the four-second duration.
    driver.Advance(3.9);
    EXPECT_FALSE(done);
    EXPECT_GT(piece.GetTransform().LocalScale().x, 0.0f);
    driver.Advance(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(piece.GetTransform().LocalScale(), glm::vec3(0.0f));
}

} // namespace
