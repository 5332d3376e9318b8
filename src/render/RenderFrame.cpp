/*
 * Builds an axis-aligned UiQuad from a pixel rectangle with y growing downward; fill and blend
 * mode keep their defaults for the caller to change.
 */
#include "render/RenderFrame.h"

namespace render
{

UiQuad UiQuad::Rect(float x, float y, float width, float height, glm::vec4 color, TextureId texture,
                    UvRect uv)
{
    UiQuad quad;
    quad.Corners = {glm::vec2(x, y), glm::vec2(x + width, y), glm::vec2(x + width, y + height),
                    glm::vec2(x, y + height)};
    quad.Uv = uv;
    quad.Texture = texture;
    quad.Color = color;
    return quad;
}

} // namespace render
