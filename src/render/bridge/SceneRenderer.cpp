#include "render/bridge/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "render/Renderer.h"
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
    return MeshKind::Box;
}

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
} // namespace

SceneRenderer::SceneRenderer(engine::Engine& engine) : m_Engine(engine)
{
    // The renderer's default sun, expressed in engine coordinates.
    Sun.Direction = ToRenderDirection(Light{}.Direction);
}

Camera SceneRenderer::ResolveCamera() const
{
    return ToRenderCamera(m_FallbackCamera);
}

void SceneRenderer::Fill(RenderFrame& frame, glm::ivec2 viewport)
{
    (void)viewport;
    frame.ClearLists();
    frame.ClearColor = ClearColor;
    frame.Sun = Sun;
    frame.Sun.Direction = ToRenderDirection(Sun.Direction);
    frame.View = ResolveCamera();
    m_Engine.Scenes().ForEachLoaded(
        [&](const engine::Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                Visit(*root, glm::mat4(1.0f), frame);
            }
        });
}

void SceneRenderer::Visit(const engine::GameObject& object, const glm::mat4& parentToWorld,
                          RenderFrame& frame)
{
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed())
    {
        return;
    }
    const engine::Transform& transform = object.GetTransform();
    const glm::mat4 localToWorld = parentToWorld * transform.LocalMatrix();
    for (const auto& component : object.Components())
    {
        if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get());
            mesh != nullptr && mesh->IsActiveAndEnabled())
        {
            frame.Meshes.push_back({ToRenderModel(localToWorld), mesh->Color, ToMeshKind(mesh->Shape)});
        }
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        Visit(transform.GetChild(i).GetGameObject(), localToWorld, frame);
    }
}

void SceneRenderer::Render(Renderer& renderer, glm::ivec2 viewport)
{
    Fill(m_Frame, viewport);
    renderer.Draw(m_Frame, viewport);
}

} // namespace render::bridge
