/*
 * Turns the engine's loaded scenes into a RenderFrame and draws it, skipping the draw when nothing
 * changed if the caller uses Prepare and Draw. Collect does the gathering: Visit walks the object
 * trees, adding meshes at once but queueing shadows and emitters, whose quads need the textures
 * from the atlas sync and a fixed place in the drawing order. World content is mirrored from
 * engine to renderer coordinates on its way into the frame, while screen quads are copied
 * unmirrored. Render draws unconditionally; Prepare compares the new frame with the one recorded
 * by the last Draw.
 */
#include "render/bridge/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkyColor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "render/Renderer.h"
#include "render/WorldQuadBuilder.h"
#include "render/bridge/Handedness.h"

namespace render::bridge
{

namespace
{
MeshKind ToMeshKind(engine::PrimitiveShape shape)
{
    switch (shape)
    {
    case engine::PrimitiveShape::Box:
        return MeshKind::Box;
    case engine::PrimitiveShape::Cylinder:
        return MeshKind::Cylinder;
    case engine::PrimitiveShape::Sphere:
        return MeshKind::Sphere;
    }
    // Reached only by a value outside the cases above, which is then drawn as a box.
    return MeshKind::Box;
}

// ToFill converts the mode by its number, so a mode added or moved in one enum needs the same
// number in the other.
static_assert(static_cast<int>(engine::ui::UiFillMode::Radial360) == static_cast<int>(FillMode::Radial360) &&
                  static_cast<int>(engine::ui::UiFillMode::Horizontal) ==
                      static_cast<int>(FillMode::Horizontal),
              "the UI's fill modes mirror the renderer's");

Fill ToFill(const engine::ui::UiFill& fill)
{
    return {static_cast<FillMode>(fill.Mode), fill.Amount, fill.Origin, fill.Clockwise};
}

// Position, target and up are mirrored together, so the camera sees the mirrored world as the
// engine's camera sees its own: x 3 becomes -3. Field of view and clip planes have no side and
// pass unchanged.
Camera ToRenderCamera(const SceneCamera& camera)
{
    Camera out;
    out.Position = ToRenderPoint(camera.Position);
    out.Target = ToRenderPoint(camera.Target);
    out.Up = ToRenderDirection(camera.Up);
    out.FovY = camera.FovY;
    out.Near = camera.Near;
    out.Far = camera.Far;
    return out;
}
// Lifts a ground shadow just over the ground and the roads laid on it, so it
// is neither hidden in them nor flickers against them.
constexpr float ShadowLift = 0.035f;
} // namespace

SceneRenderer::SceneRenderer(engine::Engine& engine) : m_Engine(engine)
{
    // The renderer's default sun, expressed in engine coordinates.
    Sun.Direction = ToRenderDirection(Light{}.Direction);
    m_Engine.SetPresenting(true); // from now on someone sees the poses
}

SceneRenderer::~SceneRenderer()
{
    // Undoes the constructor's call through the stored reference, so the engine must outlive this
    // object.
    m_Engine.SetPresenting(false);
}

Camera SceneRenderer::ResolveCamera() const
{
    const engine::ui::Camera* camera = engine::ui::Camera::Main();
    if (camera == nullptr)
    {
        return ToRenderCamera(m_FallbackCamera);
    }
    const engine::Transform& transform = camera->GetTransform();
    SceneCamera pose;
    pose.Position = transform.Position();
    // The renderer's camera takes a point to look at, so one is made by stepping from the position
    // along the forward direction.
    pose.Target = pose.Position + transform.Forward();
    pose.Up = transform.Up();
    pose.FovY = camera->FovY;
    pose.Near = camera->Near;
    pose.Far = camera->Far;
    return ToRenderCamera(pose);
}

void SceneRenderer::Collect(RenderFrame& frame, glm::ivec2 viewport, Renderer* renderer)
{
    // The frame is reused from call to call; without this the last frame's quads would pile up
    // under the new ones.
    frame.ClearLists();
    // Set before the scenes are visited, because an active SkyColor component overwrites it there.
    frame.ClearColor = ClearColor;
    frame.Sun = Sun;
    frame.Sun.Direction = ToRenderDirection(Sun.Direction);
    // Has to be filled in before world particles are added: they read frame.View to turn towards
    // the camera.
    frame.View = ResolveCamera();

    // Both lists hold raw pointers to components, so they are emptied and gathered anew in each
    // Collect.
    m_Emitters.clear();
    m_Shadows.clear();
    m_Engine.Scenes().ForEachLoaded(
        [&](const engine::Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                Visit(*root, glm::mat4(1.0f), frame);
            }
        });

    // Comes before the sync and AddCanvases, which read the atlases and quads of this list.
    m_DrawList.Build();
    if (renderer != nullptr)
    {
        m_Textures.Sync(*renderer, m_DrawList.Atlases());
    }
    // After the sync, so the very first frame already has the soft dot.
    for (const Shadow& shadow : m_Shadows)
    {
        AddShadow(*shadow.Component, shadow.Position, frame);
    }
    // Canvases go in before particles, so the dots of a screen emitter end up later in the UI list
    // and draw over the UI.
    AddCanvases(frame);
    for (const Emitter& emitter : m_Emitters)
    {
        if (emitter.System->UI)
        {
            AddUiParticles(emitter, frame);
        }
        else
        {
            AddWorldParticles(emitter, frame);
        }
    }
    // Runs last, when the UI list is complete: a quad added afterwards would neither hide others
    // nor be hidden.
    m_Covered.HideCovered(frame, viewport,
                          [this](const UiQuad& quad) {
                              // The diagonal from corner 0 to corner 2 is the quad's size in
                              // pixels, since HideCovered asks only about axis-aligned quads: (10,
                              // 20) to (74, 52) gives 64 by 32. IsOpaque ignores the sign.
                              return m_Textures.IsOpaque(quad.Texture, quad.Uv.Min, quad.Uv.Max,
                                                         quad.Corners[2] - quad.Corners[0]);
                          });
}

void SceneRenderer::Visit(const engine::GameObject& object, const glm::mat4& parentToWorld,
                          RenderFrame& frame)
{
    // Returning here leaves out the object's whole subtree, as the children are visited further
    // down.
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed())
    {
        return;
    }
    const engine::Transform& transform = object.GetTransform();
    // The parent's matrix is passed down, so each object costs one multiplication instead of a
    // walk up to its root.
    const glm::mat4 localToWorld = parentToWorld * transform.LocalMatrix();
    for (const auto& component : object.Components())
    {
        if (!component->IsActiveAndEnabled())
        {
            continue;
        }
        if (const auto* mesh = engine::detail::As<const engine::MeshRenderer>(
                static_cast<const engine::Component*>(component.get())))
        {
            frame.Meshes.push_back({ToRenderModel(localToWorld), mesh->Color, ToMeshKind(mesh->Shape)});
        }
        else if (const auto* particles = engine::detail::As<const engine::ParticleSystem>(
                     static_cast<const engine::Component*>(component.get()));
                 particles != nullptr && particles->ParticleCount() > 0)
        {
            // Queued with the matrix found on this walk, which AddWorldParticles needs to place
            // locally simulated particles.
            m_Emitters.push_back({particles, localToWorld});
        }
        else if (const auto* sky = engine::detail::As<const engine::SkyColor>(
                     static_cast<const engine::Component*>(component.get())))
        {
            // With several active sky components, the last one visited sets the colour.
            frame.ClearColor = sky->Color;
        }
        else if (const auto* shadow = engine::detail::As<const engine::BlobShadow>(
                     static_cast<const engine::Component*>(component.get())))
        {
            // Column 3 of the matrix holds the translation, which is the object's world position.
            m_Shadows.push_back({shadow, glm::vec3(localToWorld[3])});
        }
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        Visit(transform.GetChild(i).GetGameObject(), localToWorld, frame);
    }
}

// Shadows are the first world quads (before any canvas or particle), so
// everything else draws over them.
void SceneRenderer::AddShadow(const engine::BlobShadow& shadow, glm::vec3 position, RenderFrame& frame) const
{
    // Height over the ground, not world height, drives the fade and the size: an object at y 2.5
    // over ground at 0.5 counts as 2 up.
    const float height = position.y - shadow.GroundHeight;
    const float alpha = shadow.AlphaAt(height);
    const float radius = shadow.RadiusAt(height);
    // A fully faded or shrunken shadow adds no quad at all.
    if (alpha <= 0.0f || radius <= 0.0f)
    {
        return;
    }
    // Taken from the ground rather than the object, so the disc stays down when the object rises.
    const float y = shadow.GroundHeight + ShadowLift;
    WorldQuad& out = frame.WorldQuads.emplace_back();
    // Corners go around the square in order, each mirrored by itself. For an object at x 4, z 2
    // and radius 1, the first is (3, y, 3) in the engine and (-3, y, 3) in the frame.
    out.Corners = {ToRenderPoint({position.x - radius, y, position.z + radius}),
                   ToRenderPoint({position.x + radius, y, position.z + radius}),
                   ToRenderPoint({position.x + radius, y, position.z - radius}),
                   ToRenderPoint({position.x - radius, y, position.z - radius})};
    out.Texture = m_Textures.ParticleDot();
    // The dot texture is white with a soft alpha, so black here makes a dark disc whose edge still
    // fades.
    out.Color = {0.0f, 0.0f, 0.0f, alpha};
}

void SceneRenderer::AddCanvases(RenderFrame& frame)
{
    for (const engine::ui::UiDrawQuad& quad : m_DrawList.WorldQuads())
    {
        WorldQuad& out = frame.WorldQuads.emplace_back();
        for (std::size_t i = 0; i < 4; ++i)
        {
            // These corners are already in engine world coordinates, so mirroring x is the one
            // conversion left.
            out.Corners[i] = ToRenderPoint(quad.Corners[i]);
        }
        out.Uv = {quad.UvMin, quad.UvMax};
        out.Texture = m_Textures.Find(quad.AtlasId);
        out.Color = quad.Color;
        out.FillShape = ToFill(quad.Fill);
    }
    for (const engine::ui::UiDrawQuad& quad : m_DrawList.ScreenQuads())
    {
        UiQuad& out = frame.UiQuads.emplace_back();
        for (std::size_t i = 0; i < 4; ++i)
        {
            // Screen quads keep their x as it is and drop z; mirroring them would flip the UI.
            out.Corners[i] = glm::vec2(quad.Corners[i]);
        }
        out.Uv = {quad.UvMin, quad.UvMax};
        out.Texture = m_Textures.Find(quad.AtlasId);
        out.Color = quad.Color;
        out.FillShape = ToFill(quad.Fill);
    }
}

void SceneRenderer::AddWorldParticles(const Emitter& emitter, RenderFrame& frame) const
{
    const bool local = emitter.System->SimulationSpace == engine::ParticleSimulationSpace::Local;
    for (const engine::Particle& particle : emitter.System->Particles())
    {
        // Particles simulated locally follow the emitter through its matrix, with w 1 so its
        // translation applies; the others already have world positions.
        const glm::vec3 world =
            local ? glm::vec3(emitter.LocalToWorld * glm::vec4(particle.Position, 1.0f)) : particle.Position;
        WorldQuad& out = frame.WorldQuads.emplace_back();
        // The centre is converted first because frame.View is already in renderer coordinates. The
        // emitter's scale moves local particles apart but does not enlarge the dots.
        out.Corners = BillboardCorners(frame.View, ToRenderPoint(world), glm::vec2(particle.Size));
        out.Texture = m_Textures.ParticleDot();
        out.Color = particle.Color;
    }
}

void SceneRenderer::AddUiParticles(const Emitter& emitter, RenderFrame& frame) const
{
    const engine::GameObject& object = emitter.System->GetGameObject();
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(object);
    if (canvas == nullptr)
    {
        return; // a UI emitter outside every canvas has no plane to show on
    }
    // Particles are relative to the emitter's point on the canvas plane.
    const glm::vec2 origin(engine::ui::UiCanvasMatrix(object) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const bool onScreen = canvas->Mode == engine::ui::CanvasMode::ScreenSpace;
    const float scale = canvas->ScaleFactor();
    // The placement already contains the mirroring, so corners built with it must not go through
    // ToRenderPoint again.
    const glm::mat4 canvasToWorld = onScreen ? glm::mat4(1.0f) : ToRenderPlacement(canvas->CanvasToWorld());
    for (const engine::Particle& particle : emitter.System->Particles())
    {
        const glm::vec2 center = origin + glm::vec2(particle.Position);
        if (onScreen)
        {
            const glm::vec2 screen = canvas->CanvasToScreen(center);
            const float size = particle.Size * scale;
            // The size is scaled to pixels and the dot centred on its point: size 10 at scale 2 is
            // 20 pixels, so around (100, 60) it starts at (90, 50).
            frame.UiQuads.push_back(UiQuad::Rect(screen.x - size * 0.5f, screen.y - size * 0.5f, size, size,
                                                 particle.Color, m_Textures.ParticleDot()));
        }
        else
        {
            WorldQuad& out = frame.WorldQuads.emplace_back();
            // CanvasCorners takes the bottom-left corner, hence half the size is subtracted from
            // the centre.
            out.Corners = CanvasCorners(canvasToWorld, center - glm::vec2(particle.Size * 0.5f),
                                        glm::vec2(particle.Size));
            out.Texture = m_Textures.ParticleDot();
            out.Color = particle.Color;
        }
    }
}

void SceneRenderer::Render(Renderer& renderer, glm::ivec2 viewport)
{
    // Render does not record the frame as drawn, so a later Prepare still compares with the last
    // Draw.
    Collect(m_Frame, viewport, &renderer);
    renderer.Draw(m_Frame, viewport);
}

bool SceneRenderer::Prepare(Renderer& renderer, glm::ivec2 viewport)
{
    Collect(m_Frame, viewport, &renderer);
    // The upload count is compared because a texture updated in place keeps its handle, and the
    // frames would look equal. It starts at -1, which no real count matches, so the first Prepare
    // reports a change.
    const bool sameFrame = viewport == m_DrawnViewport && m_Textures.UploadCount() == m_DrawnUploads;
    // A new viewport or upload counts as a UI change even if the quads are equal.
    m_UiChanged = !sameFrame || m_Frame.UiQuads != m_Drawn.UiQuads;
    return m_UiChanged || m_Frame != m_Drawn;
}

void SceneRenderer::Draw(Renderer& renderer, glm::ivec2 viewport)
{
    // Draws what Prepare left in m_Frame, so Prepare must come first with the same viewport.
    renderer.Draw(m_Frame, viewport);
    m_Drawn = m_Frame; // the lists keep their memory: no allocation once the scene settled
    m_DrawnViewport = viewport;
    // Recorded here and not in Prepare, so uploads made for a prepared frame that was never drawn
    // still count as a change next time.
    m_DrawnUploads = m_Textures.UploadCount();
}

} // namespace render::bridge
