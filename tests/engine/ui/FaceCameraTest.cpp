// The billboard: its object takes the main camera's world rotation every
// frame, whatever its parent's turn, and keeps its own without a camera.

#include "UiTestScene.h"

#include "engine/ui/Camera.h"
#include "engine/ui/FaceCamera.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::ui::test
{
namespace
{

class FaceCameraTest : public UiTestScene
{
};

void ExpectSameRotation(glm::quat actual, glm::quat expected)
{
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f); // q and -q are one rotation
}

TEST_F(FaceCameraTest, FollowsTheCameraWhicheverWayItsParentTurns)
{
    GameObject& parent = Main.CreateGameObject("Vip");
    parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    GameObject& sign = parent.CreateChild("Sign");
    const glm::quat own = glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    sign.GetTransform().SetLocalRotation(own);
    sign.AddComponent<FaceCamera>();
    Finish();
    Driver.Frames(1);
    ExpectSameRotation(sign.GetTransform().LocalRotation(), own); // no camera yet

    GameObject& cameraObject = Main.CreateGameObject("Camera");
    cameraObject.AddComponent<Camera>();
    const glm::quat view = glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    cameraObject.GetTransform().SetRotation(view);
    Driver.Frames(1);
    ExpectSameRotation(sign.GetTransform().Rotation(), view);

    parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(-120.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f)) * view;
    cameraObject.GetTransform().SetRotation(turned);
    Driver.Frames(1);
    ExpectSameRotation(sign.GetTransform().Rotation(), turned);
}

} // namespace
} // namespace engine::ui::test
