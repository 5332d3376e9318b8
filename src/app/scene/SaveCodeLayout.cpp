/*
 * Builds the hidden save code layer: a canvas that stays active and carries the controlling
 * component, and a Content child that holds the dim and the panel. The helpers place widgets by
 * their offset from the parent's middle; AddSaveCodePanel keeps references to those that change or
 * take taps and hands them to game::SaveCodePanel at the end. The confirm box and then Content are
 * switched off before that, so the layer starts with nothing on view.
 */
#include "app/scene/SaveCodeLayout.h"

#include "app/scene/Palette.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopIn.h"
#include "game/ui/SaveCodePanel.h"
#include "game/ui/ScalableButton.h"

namespace app
{

namespace
{
namespace ui = engine::ui;

using namespace palette;

// Serves as both anchors and the pivot, so a position is the offset from the parent's middle to
// the child's, with positive y up.
const glm::vec2 Centre{0.5f, 0.5f};

ui::RectTransform& Centred(engine::GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size)
{
    return AddRect(parent, std::move(name), Centre, Centre, Centre, position, size);
}

// The size is fixed at 360 by 140, so two buttons at x -200 and 200 end at -20 and 20 and leave a
// 40-unit gap.
ui::Button& Button(engine::GameObject& parent, const UiKit& kit, const char* name, glm::vec2 position,
                   glm::vec4 color, const char* label)
{
    ui::Button& button =
        AddButton(Centred(parent, name, position, {360.0f, 140.0f}), kit, color, label, 60.0f);
    return button;
}

// A one-line field: a white box and its text.
ui::Text& Field(engine::GameObject& parent, const UiKit& kit, const char* name, float y)
{
    ui::RectTransform& rect = Centred(parent, name, {0.0f, y}, {860.0f, 110.0f});
    AddImage(rect, kit.Sprite("RoundedRect"), FieldWhite, true);
    return AddText(AddFill(rect.GetGameObject(), "Text", 20.0f), kit, "", 40.0f, Ink);
}
} // namespace

game::SaveCodePanel& AddSaveCodePanel(engine::Scene& scene, const UiKit& kit, const engine::Sprite& fill,
                                      game::Settings& settings, ui::Button& openButton)
{
    engine::GameObject& layer = scene.CreateGameObject("SaveCodePanel");
    layer.AddComponent<ui::Canvas>().SortOrder = SaveCodeSortOrder;
    layer.AddComponent<ui::RectTransform>();
    engine::GameObject& content = AddFill(layer, "Content").GetGameObject();
    AddImage(AddFill(content, "Dim"), fill, Dim, true); // nothing behind takes a tap
    ui::RectTransform& panelRect = Centred(content, "Panel", {0.0f, 0.0f}, {940.0f, 1360.0f});
    AddImage(panelRect, kit.Sprite("RoundedRect"), Paper, true);
    engine::GameObject& panel = panelRect.GetGameObject();
    panel.AddComponent<game::PopIn>();

    AddText(Centred(panel, "Title", {0.0f, 590.0f}, {700.0f, 110.0f}), kit, "Save code", 80.0f, Ink);
    // Anchored to the panel's top right corner: the middle is 70 units in and half the cross is
    // 50, which leaves a margin of 20.
    ui::RectTransform& closeRect =
        AddRect(panel, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, Centre, {-70.0f, -70.0f}, {100.0f, 100.0f});
    AddImage(closeRect, kit.Sprite("Cross"), Grey, true);
    ui::Button& close = closeRect.GetGameObject().AddComponent<game::ScalableButton>();

    AddText(Centred(panel, "KeepNote", {0.0f, 470.0f}, {860.0f, 80.0f}), kit,
            "Keep this code to bring your progress back", 40.0f, Ink);
    ui::Text& code = Field(panel, kit, "Code", 360.0f);
    ui::Button& copy = Button(panel, kit, "Copy", {0.0f, 200.0f}, Blue, "Copy");
    ui::Text& copied =
        AddText(Centred(panel, "Copied", {0.0f, 80.0f}, {860.0f, 70.0f}), kit, "", 46.0f, DoneGreen);

    AddText(Centred(panel, "ImportNote", {0.0f, -40.0f}, {860.0f, 80.0f}), kit, "Bring a save code here",
            40.0f, Ink);
    ui::Text& field = Field(panel, kit, "Field", -150.0f);
    ui::Button& paste = Button(panel, kit, "Paste", {-200.0f, -310.0f}, Blue, "Paste");
    ui::Button& import = Button(panel, kit, "Import", {200.0f, -310.0f}, Green, "Import");
    ui::Text& message =
        AddText(Centred(panel, "Message", {0.0f, -500.0f}, {860.0f, 200.0f}), kit, "", 40.0f, Red);

    // The question before an import: over the panel, taking every tap.
    engine::GameObject& confirm = AddFill(panel, "Confirm").GetGameObject();
    // This dim fills Confirm, which fills the panel and not the screen; around the panel the outer
    // Dim still takes the taps.
    AddImage(AddFill(confirm, "Dim"), fill, Dim, true);
    ui::RectTransform& boxRect = Centred(confirm, "Box", {0.0f, 0.0f}, {860.0f, 560.0f});
    AddImage(boxRect, kit.Sprite("RoundedRect"), Paper, true);
    engine::GameObject& box = boxRect.GetGameObject();
    AddText(Centred(box, "Question", {0.0f, 110.0f}, {800.0f, 200.0f}), kit,
            "Replace your progress\nwith this save?", 56.0f, Ink);
    ui::Button& yes = Button(box, kit, "Yes", {-200.0f, -150.0f}, Red, "Replace");
    ui::Button& no = Button(box, kit, "No", {200.0f, -150.0f}, Blue, "Keep mine");
    // Switched off on its own object, so making Content active later brings up the panel without
    // the question.
    confirm.SetActive(false);
    content.SetActive(false);

    // The component sits on the layer and not on Content, because Content is already inactive and
    // is the object handed over for switching.
    game::SaveCodePanel& codePanel = layer.AddComponent<game::SaveCodePanel>();
    codePanel.SetContent(&content);
    codePanel.SetConfirm(&confirm);
    // Designated initialisers have to follow the struct's member order, so a new button goes where
    // the struct declares it.
    codePanel.SetButtons({.Open = &openButton,
                          .Close = &close,
                          .Copy = &copy,
                          .Paste = &paste,
                          .Import = &import,
                          .Yes = &yes,
                          .No = &no});
    codePanel.SetTexts({.Code = &code, .Copied = &copied, .Field = &field, .Message = &message});
    codePanel.SetSettings(&settings);
    return codePanel;
}

} // namespace app
