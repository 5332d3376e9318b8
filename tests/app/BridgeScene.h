#pragma once
// A small engine scene for the bridge tests: an engine with input sized to
// the picture, a camera looking at the origin from behind and above, and
// helpers to add boxes and canvas elements.

#include "../UiTestHelpers.h"
#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <string>

namespace app::test
{

class BridgeScene
{
public:
    static constexpr int Width = 270;
    static constexpr int Height = 480;

    engine::Engine Engine;
    engine::Input Input{Engine};
    engine::Scene& Main = Engine.Scenes().CreateScene("Main");
    engine::ui::Camera* Camera = nullptr;

    BridgeScene() { Input.SetScreenSize({Width, Height}); }

    engine::ui::Camera& AddCamera(glm::vec3 position = {0.0f, 6.0f, -10.0f},
                                  glm::vec3 target = {0.0f, 0.5f, 0.0f})
    {
        engine::GameObject& object = Main.CreateGameObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().LookAt(target);
        Camera = &object.AddComponent<engine::ui::Camera>();
        return *Camera;
    }

    engine::GameObject& AddBox(const std::string& name, glm::vec3 position, glm::vec4 color,
                               glm::vec3 scale = glm::vec3(1.0f))
    {
        engine::GameObject& box = Main.CreateGameObject(name);
        box.GetTransform().SetPosition(position);
        box.GetTransform().SetLocalScale(scale);
        box.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, color);
        return box;
    }

    engine::GameObject& AddCanvas()
    {
        engine::GameObject& object = Main.CreateGameObject("Canvas");
        object.AddComponent<engine::ui::Canvas>();
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }

    // A child rectangle pinned at one anchor point, pivot in its middle (canvas units).
    static engine::ui::RectTransform& AddRect(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                              glm::vec2 position, glm::vec2 size)
    {
        return ui_test::AddRect(parent, std::move(name), anchor, position, size);
    }

    void Finish() { Engine.Scenes().FinishBuilding(Main); }
};

} // namespace app::test
