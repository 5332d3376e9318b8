/*
 * These tests check how local and world values convert through a chain of parents. Values are set
 * on one side and read back on the other, first with numbers worked out by hand and then against
 * the LocalToWorld matrix. Comparisons allow a small tolerance because rotations bring in
 * rounding.
 */
#include "engine/core/Engine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{

TEST(TransformTest, WorldValuesFollowTheParent)
{
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    engine::GameObject& parent = scene.CreateGameObject("parent");
    engine::GameObject& child = parent.CreateChild("child");
    parent.GetTransform().SetLocalPosition({5, 0, 0});
    parent.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0),
    // then moved by (5, 0, 0) to give (7, 0, 0).
    const glm::vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 7.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    child.GetTransform().SetPosition({5, 1, 0});
    // World (5, 1, 0) lies (0, 1, 0) from the parent. The turn about Y leaves that as it is, and
    // dividing by the scale of 2 gives 0.5.
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 0.5f, 1e-5f);

    // Passing true keeps the world position, so y reads 1 afterwards and not the local 0.5.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(child.GetTransform().Position().y, 1.0f, 1e-5f);
    EXPECT_EQ(scene.Roots().size(), 2u);
    EXPECT_NE(scene.FindRoot("child"), nullptr);
    EXPECT_EQ(parent.GetTransform().Find("child"), nullptr);
}

TEST(TransformTest, WorldPositionAgreesWithTheMatrixPathForAnyScale)
{
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    // The second scale is uneven. With the rotated middle object below it, the combined matrix is
    // sheared, which a single rotation and scale cannot express.
    for (const glm::vec3 scale : {glm::vec3(2.0f), glm::vec3(1.0f, 3.0f, 0.5f)})
    {
        engine::GameObject& root = scene.CreateGameObject("root");
        root.GetTransform().SetLocalPosition({1, 2, 3});
        root.GetTransform().SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))));
        root.GetTransform().SetLocalScale(scale);
        engine::GameObject& middle = root.CreateChild("middle");
        middle.GetTransform().SetLocalPosition({0, 1, -2});
        middle.GetTransform().SetLocalRotation(glm::angleAxis(-1.1f, glm::vec3(0, 0, 1)));
        engine::GameObject& leaf = middle.CreateChild("leaf");
        leaf.GetTransform().SetLocalPosition({0.5f, 0, 4});

        // Uses the leaf's local position with w = 1, so that the matrix applies its translation
        // too.
        const glm::vec3 expected = glm::vec3(middle.GetTransform().LocalToWorld() * glm::vec4(0.5f, 0, 4, 1));
        const glm::vec3 actual = leaf.GetTransform().Position();
        EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f);

        leaf.GetTransform().SetPosition({7, -1, 2});
        // Checks the inverse direction: the local position that SetPosition stored must map back
        // to the requested world point.
        const glm::vec3 back = glm::vec3(middle.GetTransform().LocalToWorld() *
                                         glm::vec4(leaf.GetTransform().LocalPosition(), 1.0f));
        EXPECT_NEAR(glm::distance(back, glm::vec3(7, -1, 2)), 0.0f, 1e-4f);
    }
}

} // namespace
