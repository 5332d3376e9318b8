/*
 * Assembles two full-screen layers in code, the loading splash and the offline-income panel. Both
 * start with a canvas of their own and a fill that catches taps; texts and buttons follow from
 * back to front, and the component that runs the layer comes last. The splash is complete once its
 * SceneLoader is added. The panel is switched off at the end and returned, so that the caller can
 * link it to the income service and the coin counter.
 */
#include "app/scene/GameScreens.h"

#include "app/scene/Palette.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CollectX3Button.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/PopIn.h"
#include "game/ui/ScalableButton.h"

namespace app
{

namespace
{
namespace ui = engine::ui;

using palette::Blue;
using palette::Brick;
using palette::Dim;
using palette::Green;
using palette::Ink;
using palette::Paper;
using palette::SplashColor;
} // namespace

void AddSplash(engine::Scene& scene, const UiKit& kit)
{
    // Sort order 100 against the panel's 50 keeps the splash above an open offline-income panel.
    engine::GameObject& splash = AddScreenCanvas(scene, "Splash", SplashSortOrder);
    splash.AddComponent<ui::UIGroup>();
    AddImage(AddFill(splash, "Backdrop"), kit.Sprite("White"), SplashColor, true);
    ui::RectTransform& title =
        AddRect(splash, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 80.0f}, {1000.0f, 180.0f});
    AddText(title, kit, "Crumbleworks", 130.0f, Brick).SetMaterialByName("Outline");
    ui::RectTransform& hint =
        AddRect(splash, "Loading", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -80.0f}, {800.0f, 90.0f});
    AddText(hint, kit, "Loading...", 56.0f, glm::vec4(0.85f, 0.80f, 0.72f, 1.0f));
    splash.AddComponent<game::SceneLoader>();
}

game::AFKIncomeUI& AddOfflineIncomePanel(engine::Scene& scene, const UiKit& kit)
{
    engine::GameObject& panel = AddScreenCanvas(scene, "AFKIncomePanel", OfflineIncomeSortOrder);
    AddImage(AddFill(panel, "Dim"), kit.Sprite("White"), Dim, true); // nothing behind takes a tap

    // In AddRect the three pairs after the name are the lower anchor, the upper anchor and the
    // pivot, followed by position and size; all centred here, the window stays in the middle of
    // any screen.
    ui::RectTransform& window =
        AddRect(panel, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 820.0f});
    AddImage(window, kit.Sprite("RoundedRect"), Paper, true);
    engine::GameObject& body = window.GetGameObject();
    body.AddComponent<game::PopIn>();
    AddText(
        AddRect(body, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {800.0f, 110.0f}),
        kit, "While you were away", 72.0f, Ink);
    // Anchors and pivot lie on the window's top edge, so y counts down from it: the title covers
    // 50 to 160 and this note starts at 170.
    AddText(AddRect(body, "Note", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {800.0f, 80.0f}),
            kit, "your crew kept working and earned", 46.0f, Ink);
    ui::Text& away = AddText(
        AddRect(body, "Away", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -240.0f}, {800.0f, 60.0f}),
        kit, "", 38.0f, Ink);
    ui::Text& money = AddText(
        AddRect(body, "Money", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {800.0f, 150.0f}),
        kit, "", 110.0f, Ink);

    // The two buttons sit 205 left and right of the middle. At 370 wide their inner edges are 205
    // - 185 = 20 from it, a gap of 40, and their outer edges at 390 stay inside the window's half
    // width of 440.
    ui::RectTransform& collect = AddRect(body, "Collect", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f},
                                         {-205.0f, 60.0f}, {370.0f, 170.0f});
    ui::Button& close = AddButton(collect, kit, Blue, "Collect", 64.0f);

    // Put together by hand instead of through AddButton, as it carries two texts, a fixed badge
    // and a reward that starts empty, and a CollectX3Button that must be given the reward text.
    ui::RectTransform& triple = AddRect(body, "CollectX3", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f},
                                        {205.0f, 60.0f}, {370.0f, 170.0f});
    AddImage(triple, kit.Sprite("RoundedRect"), Green, true);
    triple.GetGameObject().AddComponent<game::ScalableButton>();
    game::CollectX3Button& x3 = triple.GetGameObject().AddComponent<game::CollectX3Button>();
    AddText(AddRect(triple.GetGameObject(), "Badge", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f},
                    {340.0f, 70.0f}),
            kit, "x3", 56.0f)
        .SetMaterialByName("Outline");
    ui::Text& reward = AddText(AddRect(triple.GetGameObject(), "Reward", {0.5f, 0.0f}, {0.5f, 0.0f},
                                       {0.5f, 0.0f}, {0.0f, 14.0f}, {340.0f, 80.0f}),
                               kit, "", 54.0f);
    reward.SetMaterialByName("Outline");
    x3.SetRewardText(&reward);

    // Sits on the canvas root, so switching that object off hides the dim layer and the window
    // together.
    game::AFKIncomeUI& income = panel.AddComponent<game::AFKIncomeUI>();
    income.SetMoney(&money);
    income.SetAway(&away);
    income.SetClose(&close);
    income.SetCollectX3(&x3);
    panel.SetActive(false);
    return income;
}

} // namespace app
