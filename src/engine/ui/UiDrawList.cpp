/*
 * Turns the graphics of each canvas into flat lists of textured quads, one list for screen
 * canvases and one for world canvases. Build() empties the lists and feeds them canvas by canvas;
 * AddCanvas() only appends, so it can also be called directly after a Clear(). For each visible
 * graphic it works out the target list, the matrix and the group alpha once, then AddImage or
 * AddText cuts the graphic into rectangles. Emit places each one, and its push order is the
 * drawing order.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

void UiDrawList::Clear()
{
    m_Screen.clear();
    m_World.clear();
    m_Atlases.clear();
}

void UiDrawList::Build()
{
    Clear();
    std::vector<Canvas*> canvases;
    EventSystem::CollectCanvases(canvases);
    for (const Canvas* canvas : canvases)
    {
        AddCanvas(*canvas);
    }
}

void UiDrawList::AddCanvas(const Canvas& canvas)
{
    for (const Graphic* graphic : canvas.Graphics())
    {
        const RectTransform* rect = graphic->GetRectTransform();
        if (!graphic->IsActiveAndEnabled() || rect == nullptr)
        {
            continue;
        }
        // Computed once per graphic and shared by its quads, since a text can emit hundreds with
        // the same matrix.
        const Target target{&canvas, rect->CanvasMatrix(),
                            canvas.Mode == CanvasMode::WorldSpace ? &m_World : &m_Screen};
        const float alpha = UIGroup::EffectiveAlpha(graphic->GetGameObject());
        // A graphic that is neither an image nor a text adds no quads.
        if (const auto* image = dynamic_cast<const Image*>(graphic))
        {
            AddImage(*image, target, alpha);
        }
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
        {
            AddText(*text, target, alpha);
        }
    }
}

// Returns the id to store in a quad and lists the atlas on first use, compared by id. The list
// holds a shared_ptr, so a listed atlas stays alive until the next Clear(). A null atlas gives 0,
// which means untextured.
std::uint32_t UiDrawList::Use(const std::shared_ptr<const TextureAtlas>& atlas)
{
    if (atlas == nullptr)
    {
        return 0;
    }
    if (std::none_of(m_Atlases.begin(), m_Atlases.end(),
                     [&](const auto& a) { return a->Id() == atlas->Id(); }))
    {
        m_Atlases.push_back(atlas);
    }
    return atlas->Id();
}

void UiDrawList::Emit(const Target& target, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      std::uint32_t atlas, glm::vec4 color, UiFill fill)
{
    // Empty or inverted rectangles are dropped here, so callers need not test for them; nine-slice
    // cells of zero width or height vanish this way.
    if (max.x <= min.x || max.y <= min.y)
    {
        return;
    }
    const glm::vec2 local[4] = {{min.x, max.y}, max, {max.x, min.y}, min}; // TL, TR, BR, BL
    UiDrawQuad quad;
    for (int i = 0; i < 4; ++i)
    {
        // Two steps: the element's own plane to the canvas plane, then the canvas to pixels or to
        // world space. All four corners are transformed separately, so rotated elements come out
        // right.
        const glm::vec3 onCanvas(target.ToCanvas * glm::vec4(local[i], 0.0f, 1.0f));
        if (target.OnCanvas->Mode == CanvasMode::ScreenSpace)
        {
            quad.Corners[i] = glm::vec3(target.OnCanvas->CanvasToScreen(glm::vec2(onCanvas)), 0.0f);
        }
        else
        {
            quad.Corners[i] = glm::vec3(target.OnCanvas->CanvasToWorld() * glm::vec4(onCanvas, 1.0f));
        }
    }
    quad.UvMin = uvMin;
    quad.UvMax = uvMax;
    quad.AtlasId = atlas;
    quad.Color = color;
    quad.Fill = fill;
    target.Out->push_back(quad);
}

void UiDrawList::AddImage(const Image& image, const Target& target, float alpha)
{
    glm::vec4 color = image.Color() * image.Tint();
    color.w *= alpha;
    // Tested before Use(), so an invisible image does not list its atlas.
    if (color.w <= 0.0f)
    {
        return;
    }
    const engine::Sprite& sprite = image.GetSprite();
    const std::uint32_t atlas = Use(sprite.Atlas);
    // Without a sprite the quad still gets the full 0 to 1 range, so a fill has coordinates to
    // work with across the rectangle.
    const glm::vec2 uvMin = sprite.IsNone() ? glm::vec2(0.0f) : sprite.UvMin;
    const glm::vec2 uvMax = sprite.IsNone() ? glm::vec2(1.0f) : sprite.UvMax;
    const UiRect rect = image.GetRectTransform()->Rect();

    if (image.Type() == ImageType::Filled)
    {
        if (image.FillAmount() <= 0.0f)
        {
            return;
        }
        // The + 1 steps over UiFillMode::None, so a method with value 0 becomes Horizontal. The
        // two enums must keep matching order.
        const UiFill fill{UiFillMode(int(image.Method()) + 1), image.FillAmount(), image.FillOrigin()};
        Emit(target, rect.Min, rect.Max(), uvMin, uvMax, atlas, color, fill);
        return;
    }
    // A sprite without a border, or with a zero size that uvPerTexel would divide by, is drawn as
    // one stretched quad.
    if (image.Type() != ImageType::Sliced || !sprite.HasBorder() || sprite.Size.x <= 0.0f ||
        sprite.Size.y <= 0.0f)
    {
        Emit(target, rect.Min, rect.Max(), uvMin, uvMax, atlas, color);
        return;
    }

    // Nine-slice: borders (left, bottom, right, top) keep their size, shrunk
    // together when the rectangle is smaller than they are.
    glm::vec4 border = sprite.Border;
    // Borders of 40 and 40 in a rectangle 40 wide give 0.5, so each becomes 20 and the columns
    // fall at 0, 20, 20 and 40; the empty middle is dropped by Emit. Each axis shrinks on its own.
    const float shrinkX = border.x + border.z > rect.Size.x ? rect.Size.x / (border.x + border.z) : 1.0f;
    const float shrinkY = border.y + border.w > rect.Size.y ? rect.Size.y / (border.y + border.w) : 1.0f;
    border *= glm::vec4(shrinkX, shrinkY, shrinkX, shrinkY);
    const float xs[4] = {rect.Min.x, rect.Min.x + border.x, rect.Max().x - border.z, rect.Max().x};
    const float ys[4] = {rect.Min.y, rect.Min.y + border.y, rect.Max().y - border.w, rect.Max().y};
    // A sprite 100 texels wide that spans 0.5 of the atlas gets 0.005 per texel, so a 20-texel
    // border covers 0.1. The UVs below use the sprite's unshrunk border, so a shrunk corner shows
    // its whole picture squeezed, not cropped.
    const glm::vec2 uvPerTexel = (sprite.UvMax - sprite.UvMin) / sprite.Size;
    const float us[4] = {sprite.UvMin.x, sprite.UvMin.x + sprite.Border.x * uvPerTexel.x,
                         sprite.UvMax.x - sprite.Border.z * uvPerTexel.x, sprite.UvMax.x};
    // v grows downwards in the atlas while y grows upwards on the canvas.
    const float vs[4] = {sprite.UvMax.y, sprite.UvMax.y - sprite.Border.y * uvPerTexel.y,
                         sprite.UvMin.y + sprite.Border.w * uvPerTexel.y, sprite.UvMin.y};
    for (int row = 2; row >= 0; --row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // ys[row + 1] is the cell's top edge, so vs[row + 1] goes into the UV minimum, which
            // belongs to the top-left corner.
            Emit(target, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row + 1]},
                 {us[column + 1], vs[row]}, atlas, color);
        }
    }
}

void UiDrawList::AddText(const Text& text, const Target& target, float alpha)
{
    const auto& font = text.GetFont();
    if (font == nullptr)
    {
        return;
    }
    const engine::FontMaterial& material = text.Material();
    glm::vec4 color = text.Color() * text.Tint();
    color.w *= alpha;
    // Returning before Layout() spares a fully faded text the cost of a new layout.
    if (color.w <= 0.0f)
    {
        return;
    }
    const engine::TextLayout& layout = text.Layout();
    const std::uint32_t atlas = Use(font->Atlas());
    // Emits the whole text once, shifted and tinted. The offset is a fraction of each glyph's own
    // size: 0.05 at size 40 shifts by 2 units, so shadow and outline scale with <size> tags.
    auto glyphs = [&](glm::vec2 offsetPerSize, glm::vec4 tint)
    {
        for (const engine::LaidOutGlyph& glyph : layout.Glyphs)
        {
            const glm::vec2 offset = offsetPerSize * glyph.FontSize;
            Emit(target, glyph.Min + offset, glyph.Max + offset, glyph.UvMin, glyph.UvMax, atlas, tint);
        }
    };
    // Later quads cover earlier ones, so the order must stay shadow, outline, face. The shadow and
    // outline keep their own colour but take the text's alpha, so they fade along with it.
    if (material.HasShadow())
    {
        glyphs(material.ShadowOffset,
               glm::vec4(glm::vec3(material.ShadowColor), material.ShadowColor.w * color.w));
    }
    if (material.HasOutline())
    {
        // Eight offset copies make an outline that needs no special shader.
        const glm::vec4 outline(glm::vec3(material.OutlineColor), material.OutlineColor.w * color.w);
        for (int i = 0; i < 8; ++i)
        {
            // Steps of 45 degrees in radians; eight of them go once around the glyph.
            const float angle = float(i) * 0.785398163f;
            glyphs(glm::vec2(std::cos(angle), std::sin(angle)) * material.OutlineWidth, outline);
        }
    }
    glyphs(glm::vec2(0.0f), color * material.FaceColor);

    const auto& sprites = text.GetSpriteSet();
    for (const engine::LaidOutSprite& placed : layout.Sprites)
    {
        // The index can lie outside the set, or there may be no set; such a sprite is skipped and
        // the rest still draw.
        if (sprites == nullptr || placed.SpriteIndex < 0 ||
            placed.SpriteIndex >= int(sprites->Sprites.size()))
        {
            continue;
        }
        const engine::Sprite& sprite = sprites->Sprites[std::size_t(placed.SpriteIndex)];
        // Inline sprites keep their own colours: white tint, with only the text's alpha applied.
        Emit(target, placed.Min, placed.Max, sprite.UvMin, sprite.UvMax, Use(sprite.Atlas),
             glm::vec4(1.0f, 1.0f, 1.0f, color.w));
    }
}

} // namespace engine::ui
