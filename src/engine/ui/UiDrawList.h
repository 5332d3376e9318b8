#pragma once
// UiDrawList: what the canvases show this frame, as quads for the renderer.
//
//   UiDrawList list;
//   list.Build();                    // every root canvas of the loaded scenes
//   for (const UiDrawQuad& q : list.ScreenQuads()) ...  // pixels, draw in order, over the 3D scene
//   for (const UiDrawQuad& q : list.WorldQuads()) ...   // world canvases, with the 3D scene
//   for (const auto& atlas : list.Atlases()) ...        // upload when atlas->Version() changed
//
// - Order: canvases by Canvas draw order, then each canvas's elements in
//   hierarchy order (parents before children, earlier siblings first).
// - Corners run top-left, top-right, bottom-right, bottom-left of the picture
//   (rotations just move them). Screen quads: pixels, origin top-left, y down,
//   z = 0. World quads: world positions.
// - UV: (UvMin) at the picture's top-left, (UvMax) at its bottom-right, v = 0
//   on the atlas's first row. AtlasId 0: no texture, plain colour. An Alpha8
//   atlas (a font) is sampled as white with that alpha.
// - Color is not premultiplied; it already holds the graphic's tint and every
//   enclosing UI group's alpha. Fully transparent elements are left out.
// - Fill: as Image.h describes (Mode None draws the whole quad).
// The lists stay valid until the next Clear() or Build().

#include "engine/assets/TextureAtlas.h"
#include "engine/ui/Image.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace engine::ui
{

class Canvas;
class Text;

// The same values, in the same order, as the renderer's fill modes.
enum class UiFillMode : std::uint8_t
{
    None,
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

struct UiFill
{
    UiFillMode Mode = UiFillMode::None;
    float Amount = 1.0f;
    int Origin = 0;
    bool Clockwise = true;
};

struct UiDrawQuad
{
    std::array<glm::vec3, 4> Corners{};
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{1.0f};
    std::uint32_t AtlasId = 0;
    glm::vec4 Color{1.0f};
    UiFill Fill;
};

class UiDrawList
{
public:
    void Clear();
    // Clears, then adds every active root canvas of the loaded scenes in draw order.
    void Build();
    void AddCanvas(const Canvas& canvas);

    const std::vector<UiDrawQuad>& ScreenQuads() const { return m_Screen; }
    const std::vector<UiDrawQuad>& WorldQuads() const { return m_World; }
    // Every atlas a quad samples, once each.
    const std::vector<std::shared_ptr<const TextureAtlas>>& Atlases() const { return m_Atlases; }

private:
    struct Target
    {
        const Canvas* OnCanvas = nullptr;
        glm::mat4 ToCanvas{1.0f};
        std::vector<UiDrawQuad>* Out = nullptr;
    };

    void AddImage(const Image& image, const Target& target, float alpha);
    void AddText(const Text& text, const Target& target, float alpha);
    void Emit(const Target& target, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              std::uint32_t atlas, glm::vec4 color, UiFill fill = {});
    std::uint32_t Use(const std::shared_ptr<const TextureAtlas>& atlas);

    std::vector<UiDrawQuad> m_Screen;
    std::vector<UiDrawQuad> m_World;
    std::vector<std::shared_ptr<const TextureAtlas>> m_Atlases;
};

} // namespace engine::ui
