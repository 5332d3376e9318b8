#pragma once
// SceneRenderer: turns the engine's loaded scenes into the renderer's
// RenderFrame, once a frame.
//
//  - Every active, enabled engine::MeshRenderer becomes a mesh instance with
//    its object's local-to-world matrix (unit primitives, sized by the scale).
//  - The view is the first active engine::ui::Camera of the loaded scenes
//    (pose from its Transform, field of view and clip planes from it), or
//    the fallback camera when the scenes have none.
//  - The canvases (engine::ui::UiDrawList): screen canvases become UI quads
//    over everything, world canvases world quads; the atlases they sample are
//    uploaded when first used and again when their version changes.
//  - engine::BlobShadow components become soft dark discs lying on their
//    ground under the object, the first world quads of the frame.
//  - Particle systems become camera-facing soft dots (world quads), or
//    screen quads over the UI for UI emitters.
//  - Positions are engine (left-handed) world units; Handedness.h converts.
//
//  - What a full-screen opaque UI covers is left out (CoveredQuads.h).
//
// Canvases scale to the current engine::Input's screen size: the program sets
// it to the drawable size before each frame, so taps and pictures agree.
// The frame's lists keep their memory from frame to frame, so the meshes,
// quads and particles themselves cost no allocations once the scene settled.

#include "engine/ui/UiDrawList.h"
#include "render/RenderFrame.h"
#include "render/bridge/AtlasTextures.h"
#include "render/bridge/CoveredQuads.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine
{
class BlobShadow;
class Engine;
class GameObject;
class ParticleSystem;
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
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The view used while no scene has a camera.
    void SetFallbackCamera(const SceneCamera& camera) { m_FallbackCamera = camera; }

    // The sun in engine world coordinates (its direction is the way light travels).
    Light Sun;
    glm::vec4 ClearColor{0.53f, 0.74f, 0.86f, 1.0f};

    // Fills `frame` from the loaded scenes. Without a renderer no texture is
    // uploaded: quads whose atlas was never synced draw in plain colour.
    void Fill(RenderFrame& frame, glm::ivec2 viewport) { Collect(frame, viewport, nullptr); }
    // Fills the own frame (uploading atlases), then draws it into the bound framebuffer.
    void Render(Renderer& renderer, glm::ivec2 viewport);

    // A window draws only what changed, in two steps:
    // - Prepare fills the own frame (uploading atlases) and says whether the
    //   picture differs from the one last drawn: anything in the frame, the
    //   viewport or an atlas' pixels; true before the first Draw;
    // - Draw draws the prepared frame and remembers it as the one on screen.
    bool Prepare(Renderer& renderer, glm::ivec2 viewport);
    void Draw(Renderer& renderer, glm::ivec2 viewport);
    // Whether the screen-space UI of the last prepared frame differs from
    // the one drawn (a UI animation, a text that changed).
    bool UiChanged() const { return m_UiChanged; }

    const AtlasTextures& Textures() const { return m_Textures; }

private:
    struct Emitter
    {
        const engine::ParticleSystem* System = nullptr;
        glm::mat4 LocalToWorld{1.0f};
    };
    struct Shadow
    {
        const engine::BlobShadow* Component = nullptr;
        glm::vec3 Position{0.0f}; // of its object, in engine world coordinates
    };

    void Collect(RenderFrame& frame, glm::ivec2 viewport, Renderer* renderer);
    void Visit(const engine::GameObject& object, const glm::mat4& parentToWorld, RenderFrame& frame);
    Camera ResolveCamera() const;
    void AddShadow(const engine::BlobShadow& shadow, glm::vec3 position, RenderFrame& frame) const;
    void AddCanvases(RenderFrame& frame);
    void AddWorldParticles(const Emitter& emitter, RenderFrame& frame) const;
    void AddUiParticles(const Emitter& emitter, RenderFrame& frame) const;

    engine::Engine& m_Engine;
    SceneCamera m_FallbackCamera;
    RenderFrame m_Frame;
    RenderFrame m_Drawn; // what is on screen; compared with each prepared frame
    glm::ivec2 m_DrawnViewport{-1, -1};
    int m_DrawnUploads = -1;
    bool m_UiChanged = true;
    engine::ui::UiDrawList m_DrawList;
    AtlasTextures m_Textures;
    CoveredQuads m_Covered;
    std::vector<Emitter> m_Emitters;
    std::vector<Shadow> m_Shadows;
};

} // namespace render::bridge
