#pragma once
// SceneRenderer: turns the engine's loaded scenes into the renderer's
// RenderFrame, once a frame.
//
//  - Every active, enabled engine::MeshRenderer becomes a mesh instance with
//    its object's local-to-world matrix (unit primitives, sized by the scale).
//  - The view comes from the fallback camera until the scenes carry a camera
//    of their own (see SceneCamera below).
//  - Positions are engine (left-handed) world units; Handedness.h converts.
//
// The walk keeps its lists' memory, so refilling every frame allocates
// nothing once the scene has settled.

#include "render/RenderFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace render
{
class Renderer;
}

namespace render::bridge
{

// A camera pose in engine world coordinates.
struct SceneCamera
{
    glm::vec3 Position{0.0f, 12.0f, -14.0f};
    glm::vec3 Target{0.0f, 0.0f, 0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    float FovY = 45.0f;
    float Near = 0.1f;
    float Far = 200.0f;
};

class SceneRenderer
{
public:
    explicit SceneRenderer(engine::Engine& engine);

    // The view used while no scene has a camera.
    void SetFallbackCamera(const SceneCamera& camera) { m_FallbackCamera = camera; }
    const SceneCamera& FallbackCamera() const { return m_FallbackCamera; }

    // The sun in engine world coordinates (its direction is the way light travels).
    Light Sun;
    glm::vec4 ClearColor{0.53f, 0.74f, 0.86f, 1.0f};

    // Fills `frame` from the loaded scenes for a `viewport` pixels large.
    void Fill(RenderFrame& frame, glm::ivec2 viewport);
    // Fill into the own frame, then draw it with `renderer` into the bound framebuffer.
    void Render(Renderer& renderer, glm::ivec2 viewport);

    const RenderFrame& LastFrame() const { return m_Frame; }

private:
    void Visit(const engine::GameObject& object, const glm::mat4& parentToWorld, RenderFrame& frame);
    Camera ResolveCamera() const;

    engine::Engine& m_Engine;
    SceneCamera m_FallbackCamera;
    RenderFrame m_Frame;
};

} // namespace render::bridge
