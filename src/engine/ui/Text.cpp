/*
 * The setters only store their values and, where the layout depends on them, mark the cached
 * layout stale; glyphs are placed later, inside Layout(). That method is const yet fills mutable
 * members, so several changes in a row cost one layout, and the reference it returns points at a
 * cache that a later call may overwrite.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui
{

void Text::SetText(std::string text)
{
    if (text != m_Text)
    {
        m_Text = std::move(text);
        m_LayoutValid = false;
    }
}

void Text::SetFont(std::shared_ptr<const engine::Font> font)
{
    m_Font = std::move(font);
    m_LayoutValid = false;
}

void Text::SetFontSize(float size)
{
    // Zero, negative and NaN sizes all fail the comparison and become 1.
    m_Settings.FontSize = size > 0.0f ? size : 1.0f;
    m_LayoutValid = false;
}

void Text::SetAlignment(TextAlignH horizontal, TextAlignV vertical)
{
    m_Settings.AlignH = horizontal;
    m_Settings.AlignV = vertical;
    m_LayoutValid = false;
}

void Text::SetEvenDigits(bool even)
{
    m_Settings.EvenDigits = even;
    m_LayoutValid = false;
}

void Text::SetSpriteSet(std::shared_ptr<const engine::SpriteSet> sprites)
{
    m_SpriteSet = std::move(sprites);
    m_LayoutValid = false;
}

bool Text::SetMaterialByName(std::string_view name)
{
    if (m_Font == nullptr)
    {
        return false;
    }
    const engine::FontMaterial* material = m_Font->FindMaterial(name);
    if (material == nullptr)
    {
        return false;
    }
    // The preset is copied, so a later SetFont keeps this material. LayoutText takes no material,
    // so the cached layout stays valid.
    m_Material = *material;
    return true;
}

const engine::TextLayout& Text::Layout() const
{
    const RectTransform* rect = GetRectTransform();
    if (m_Font == nullptr || rect == nullptr)
    {
        m_Layout = {};
        m_LayoutValid = false;
        return m_Layout;
    }
    const UiRect area = rect->Rect();
    if (!m_LayoutValid || area.Min != m_LayoutMin || area.Size != m_LayoutSize)
    {
        m_Layout = engine::LayoutText(m_Text, *m_Font, m_SpriteSet.get(), m_Settings, area.Min, area.Size);
        m_LayoutMin = area.Min;
        m_LayoutSize = area.Size;
        m_LayoutValid = true;
    }
    return m_Layout;
}

} // namespace engine::ui
