/*
 * Draws a whole frame in three passes over one cleared target: opaque meshes, blended world quads,
 * then screen-space UI. Each pass sets the GL state it needs and relies on what the pass before
 * left, so their order matters. Both quad passes share one QuadBatch, and texture ids become GL
 * names through the texture store just before a quad is added. Texture calls are forwarded to that
 * store.
 */
#include "render/Renderer.h"

#include "render/MeshRenderer.h"
#include "render/QuadBatch.h"
#include "render/TextureStore.h"

#include <GLES3/gl3.h>

namespace render
{

// Defined here so that the header needs none of the GL classes.
struct Renderer::State
{
    TextureStore Textures;
    MeshRenderer Meshes;
    QuadBatch Quads;
    Stats Last;
};

Renderer::Renderer() : m_State(std::make_unique<State>()) {}

// Must stay in this file: the unique_ptr can delete State only where the type is complete.
Renderer::~Renderer() = default;

TextureId Renderer::CreateTexture(int width, int height, const std::uint8_t* pixels, TextureFormat format,
                                  TextureFilter filter)
{
    return m_State->Textures.Create(width, height, pixels, format, filter);
}

void Renderer::UpdateTexture(TextureId id, int width, int height, const std::uint8_t* pixels)
{
    m_State->Textures.Update(id, width, height, pixels);
}

void Renderer::DestroyTexture(TextureId id)
{
    m_State->Textures.Destroy(id);
}

bool Renderer::IsTextureAlive(TextureId id) const
{
    return m_State->Textures.IsAlive(id);
}

glm::ivec2 Renderer::TextureSize(TextureId id) const
{
    return m_State->Textures.Size(id);
}

Renderer::Stats Renderer::LastStats() const
{
    return m_State->Last;
}

void Renderer::Draw(const RenderFrame& frame, glm::ivec2 viewport)
{
    State& s = *m_State;
    // Reset first, because DrawCalls is summed over the three passes.
    s.Last = {};
    glViewport(0, 0, viewport.x, viewport.y);
    // glClear obeys the scissor box and the depth and colour masks, so state left by other code
    // could otherwise keep part of the old picture or depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(frame.ClearColor.x, frame.ClearColor.y, frame.ClearColor.z, frame.ClearColor.w);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Opaque meshes first, writing depth.
    const glm::mat4 viewProjection = frame.View.ViewProjection(viewport);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    s.Meshes.Draw(frame.Meshes, viewProjection, frame.Sun);
    s.Last.DrawCalls += s.Meshes.LastDrawCalls();
    // Takes the list's size, whereas the quad counts below leave out quads the batch skipped.
    s.Last.MeshInstances = static_cast<int>(frame.Meshes.size());

    // World quads: hidden behind meshes, but drawn in list order among themselves
    // (no depth writes), so coplanar canvas elements layer like UI.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Lets a quad at exactly the depth of a mesh surface show, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    s.Quads.Begin(viewProjection);
    for (const WorldQuad& quad : frame.WorldQuads)
        s.Quads.Add(quad.Corners, quad.Uv, s.Textures.Resolve(quad.Texture), quad.Color, quad.FillShape,
                    quad.Blend);
    s.Quads.End();
    // Read before the batch is used again, since the UI pass's End overwrites both counts.
    s.Last.DrawCalls += s.Quads.LastDrawCalls();
    s.Last.WorldQuads = s.Quads.LastQuadCount();

    // Screen-space UI over everything.
    glDisable(GL_DEPTH_TEST);
    s.Quads.Begin(ScreenProjection(viewport));
    for (const UiQuad& quad : frame.UiQuads)
    {
        const std::array<glm::vec3, 4> corners = {
            glm::vec3(quad.Corners[0], 0.0f), glm::vec3(quad.Corners[1], 0.0f),
            glm::vec3(quad.Corners[2], 0.0f), glm::vec3(quad.Corners[3], 0.0f)};
        s.Quads.Add(corners, quad.Uv, s.Textures.Resolve(quad.Texture), quad.Color, quad.FillShape,
                    quad.Blend);
    }
    s.Quads.End();
    s.Last.DrawCalls += s.Quads.LastDrawCalls();
    s.Last.UiQuads = s.Quads.LastQuadCount();

    // Leaves depth writes on and blending off for whatever draws next in this context; a depth
    // clear would do nothing with the mask still off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace render
