#pragma once
// Text: a (rich) text laid out inside its rectangle with a baked font.
//  - Rich-text tags <sprite=N>, <size=N>...</size>, <br> and '\n' line
//    breaks (see RichText.h); bad tags show as text.
//  - Material: the font material preset (face tint, outline, shadow), e.g.
//    font->FindMaterial("Outline"), or a FontMaterial value of one's own.
//  - Layout() is cached and redone when the text, a setting or the size of
//    the rectangle changes.

#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine::ui
{

class Text : public Graphic
{
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);

    const std::shared_ptr<const engine::Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<const engine::Font> font);

    float FontSize() const { return m_Settings.FontSize; }
    void SetFontSize(float size);
    TextAlignH AlignH() const { return m_Settings.AlignH; }
    TextAlignV AlignV() const { return m_Settings.AlignV; }
    void SetAlignment(TextAlignH horizontal, TextAlignV vertical);
    bool EvenDigits() const { return m_Settings.EvenDigits; }
    void SetEvenDigits(bool even);

    // Sprites for <sprite=N>.
    const std::shared_ptr<const engine::SpriteSet>& GetSpriteSet() const { return m_SpriteSet; }
    void SetSpriteSet(std::shared_ptr<const engine::SpriteSet> sprites);

    const engine::FontMaterial& Material() const { return m_Material; }
    void SetMaterial(engine::FontMaterial material) { m_Material = std::move(material); }
    // Picks the font's preset by name; false (and no change) when it has none.
    bool SetMaterialByName(std::string_view name);

    // The layout in the rectangle's own plane; empty without a font or rectangle.
    // Valid until the next change of this text.
    const engine::TextLayout& Layout() const;

private:
    std::string m_Text;
    std::shared_ptr<const engine::Font> m_Font;
    std::shared_ptr<const engine::SpriteSet> m_SpriteSet;
    engine::TextLayoutSettings m_Settings;
    engine::FontMaterial m_Material;
    mutable engine::TextLayout m_Layout;
    mutable bool m_LayoutValid = false;
    mutable glm::vec2 m_LayoutMin{0.0f};
    mutable glm::vec2 m_LayoutSize{-1.0f};
};

} // namespace engine::ui
