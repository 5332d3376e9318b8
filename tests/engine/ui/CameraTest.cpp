/*
 * Checks which camera Camera::Main() answers with while one test adds, disables, deactivates and
 * destroys cameras in a running headless engine. The steps build on each other: two cameras
 * compete, the earlier one is taken out in several ways, and at last both are gone.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine::ui::test
{
namespace
{

// Camera::Main is remembered between calls; whatever changes which camera is
// the first active one (cameras added, disabled, deactivated, destroyed, a
// scene unloaded) is seen on the next call.
TEST(CameraTest, TheMainCameraFollowsEveryChangeOfTheCameras)
{
    Engine engine;
    HeadlessDriver driver(engine);
    Scene& main = engine.Scenes().CreateScene("Main");
    GameObject& rig = main.CreateGameObject("Rig");
    Camera& first = rig.CreateChild("First").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr) << "its scene is still being built";
    engine.Scenes().FinishBuilding(main);
    driver.Frames(1);
    EXPECT_EQ(Camera::Main(), &first);

    Camera& second = main.CreateGameObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first) << "a later camera is not the first";
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second) << "disabled";
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first) << "enabled again";
    // The camera sits on a child of the rig, so this checks deactivation through a parent.
    rig.SetActive(false);
    EXPECT_EQ(Camera::Main(), &second) << "its object deactivated";
    rig.SetActive(true);
    EXPECT_EQ(Camera::Main(), &first) << "activated again";
    engine.DestroyImmediate(rig);
    EXPECT_EQ(Camera::Main(), &second) << "destroyed";
    // Destroy takes effect at a frame's end, unlike DestroyImmediate, so a frame runs before the
    // check.
    engine.Destroy(second.GetGameObject());
    driver.Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr) << "none left";
    // The null answer just given must not stick.
    Camera& fresh = main.CreateGameObject("Fresh").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &fresh) << "a camera after none";
}

} // namespace
} // namespace engine::ui::test
