#pragma once
// UiKit: what the main scene's screens are drawn with (the UI font, the
// procedural sprite atlas, the text sprites whose 0 is the coin icon), and
// small builders for the widgets they are made of.

#include "engine/assets/Font.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Scene;
} // namespace engine
namespace engine::ui
{
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace app
{

struct UiKit
{
    std::shared_ptr<const engine::Font> Font;
    std::shared_ptr<const engine::SpriteAtlas> Atlas;
    std::shared_ptr<engine::SpriteSet> TextSprites; // <sprite=0> is the coin

    // Throws engine::FontError when the UI font is missing.
    static UiKit Load();

    engine::Sprite Sprite(const char* name) const { return Atlas->Find(name); }
};

// A screen-space canvas at the root of `scene`, drawn above those of lower sort order.
engine::GameObject& AddScreenCanvas(engine::Scene& scene, const char* name, int sortOrder);
// A child rectangle of `parent`.
engine::ui::RectTransform& AddRect(engine::GameObject& parent, std::string name, glm::vec2 anchorMin,
                                   glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A rectangle filling `parent` (less `inset` on every side).
engine::ui::RectTransform& AddFill(engine::GameObject& parent, std::string name, float inset = 0.0f);

// An image on `rect`'s object; sliced when the sprite has borders.
engine::ui::Image& AddImage(engine::ui::RectTransform& rect, const engine::Sprite& sprite, glm::vec4 color,
                            bool catchesTaps = false);
// A centred text filling `rect`, with the kit's font and coin sprite; it lets taps through.
engine::ui::Text& AddText(engine::ui::RectTransform& rect, const UiKit& kit, std::string text, float size,
                          glm::vec4 color = glm::vec4(1.0f));
// A rounded game button (it shrinks and clicks when pressed) with a label child named "Label".
engine::ui::Button& AddButton(engine::ui::RectTransform& rect, const UiKit& kit, glm::vec4 color,
                              std::string label, float labelSize);

} // namespace app
