/*
 * Builds the shared drawing kit and the small widgets that screens are put together from. A canvas
 * is an object at the scene's root and rectangles are children under it; images, texts and buttons
 * go on a rectangle's own object, so the rectangle is made first and then dressed. AddButton
 * combines the image, fill and text builders.
 */
#include "app/scene/UiKit.h"

#include "app/scene/GameIcons.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScalableButton.h"

namespace app
{

namespace ui = engine::ui;

UiKit UiKit::Load()
{
    UiKit kit;
    kit.Font = engine::Font::Load(engine::DefaultFontPath);
    kit.Atlas = BuildUiAtlas();
    kit.TextSprites = std::make_shared<engine::SpriteSet>();
    // Texts name this sprite by its index, so the coin has to be the first one pushed.
    kit.TextSprites->Sprites.push_back(kit.Atlas->Find("Coin"));
    return kit;
}

engine::GameObject& AddScreenCanvas(engine::Scene& scene, const char* name, int sortOrder)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<ui::Canvas>().SortOrder = sortOrder;
    object.AddComponent<ui::RectTransform>();
    return object;
}

ui::RectTransform& AddRect(engine::GameObject& parent, std::string name, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    engine::GameObject& object = parent.CreateChild(std::move(name));
    ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

ui::RectTransform& AddFill(engine::GameObject& parent, std::string name, float inset)
{
    // With the anchors at the parent's corners, the size delta is added to the parent's size: an
    // inset of 10 gives -20 on each axis, which the centred pivot splits into 10 a side.
    return AddRect(parent, std::move(name), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                   {-2.0f * inset, -2.0f * inset});
}

ui::Image& AddImage(ui::RectTransform& rect, const engine::Sprite& sprite, glm::vec4 color, bool catchesTaps)
{
    ui::Image& image = rect.GetGameObject().AddComponent<ui::Image>();
    image.SetSprite(sprite);
    if (sprite.HasBorder())
    {
        image.SetType(ui::ImageType::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(catchesTaps);
    return image;
}

ui::Text& AddText(ui::RectTransform& rect, const UiKit& kit, std::string text, float size, glm::vec4 color)
{
    ui::Text& label = rect.GetGameObject().AddComponent<ui::Text>();
    label.SetFont(kit.Font);
    label.SetSpriteSet(kit.TextSprites);
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignH::Center, engine::TextAlignV::Middle);
    label.SetColor(color);
    // A label lies over its button's image, so it must not take the tap meant for the button.
    label.SetRaycastTarget(false);
    label.SetText(std::move(text));
    return label;
}

ui::Button& AddButton(ui::RectTransform& rect, const UiKit& kit, glm::vec4 color, std::string label,
                      float labelSize)
{
    // The image shares the button's object and is the one part of the widget that catches taps.
    AddImage(rect, kit.Sprite("RoundedRect"), color, true);
    ui::Button& button = rect.GetGameObject().AddComponent<game::ScalableButton>();
    ui::Text& text = AddText(AddFill(rect.GetGameObject(), "Label", 10.0f), kit, std::move(label), labelSize);
    text.SetMaterialByName("Outline");
    return button;
}

} // namespace app
