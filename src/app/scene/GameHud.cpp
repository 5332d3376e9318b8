/*
 * Builds the HUD's object tree and connects the coin counter to its parts. The event system and
 * the canvas come first, then the counter bar with its coin, balance text, added-money label and
 * burst as children. The CoinsPanel component sits on the bar and gets each part through a setter
 * once the part exists. The canvas must stay a root named "HUD", since AddBonuses finds it by that
 * name; the returned panel is what AddBonuses takes as its coins argument.
 */
#include "app/scene/GameHud.h"

#include "app/scene/Palette.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinsPanel.h"

namespace app
{

namespace
{
namespace ui = engine::ui;

using palette::BarColor;
using palette::Gold;
constexpr glm::vec2 CounterSize{600.0f, 150.0f};
// -300 + 85 = -215 units, which leaves 30 units between the bar's left end and the 110 wide coin.
constexpr float CoinX = -CounterSize.x * 0.5f + 85.0f; // the coin's centre, from the bar's centre

// Coins flying out of the counter's coin.
void AddMoneyBurst(engine::GameObject& counter, game::CoinsPanel& panel)
{
    engine::GameObject& object = counter.CreateChild("MoneyCircleFX");
    // The same x as the coin's, so the burst starts from the coin's centre; both follow CoinX.
    object.AddComponent<ui::RectTransform>().SetAnchoredPosition({CoinX, 0.0f});
    engine::ParticleSystem& burst = object.AddComponent<engine::ParticleSystem>();
    burst.UI = true;
    burst.UnscaledTime = true; // rewards land in real time
    burst.Duration = 0.6f;
    // With no steady rate, the burst on the next line is all that is emitted: 14 coins at time 0.
    burst.RateOverTime = 0.0f;
    burst.Bursts.push_back({0.0f, 14});
    burst.StartLifetime = {0.45f, 0.8f};
    burst.StartSpeed = {250.0f, 520.0f};
    burst.StartSize = {22.0f, 40.0f};
    burst.StartColor = Gold;
    burst.Shape.Type = engine::ParticleShapeType::Sphere;
    burst.Shape.Radius = 30.0f;
    // Each coin shrinks to 0.3 of its starting size, 40 to 12 units for the largest, and fades to
    // clear, so it does not vanish at a visible size.
    burst.SizeOverLifetime = {1.0f, 0.3f};
    burst.ColorOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    // Room for four bursts at once (4 x 14 = 56) when money comes in quickly.
    burst.MaxParticles = 64;
    panel.SetMoneyCircleFX(&burst);
}
} // namespace

game::CoinsPanel& AddHud(engine::Scene& scene, const UiKit& kit)
{
    scene.CreateGameObject("EventSystem").AddComponent<ui::EventSystem>();
    engine::GameObject& canvas = scene.CreateGameObject("HUD");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>();

    ui::RectTransform& bar =
        AddRect(canvas, "CoinsPanel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, CounterSize);
    AddImage(bar, kit.Sprite("RoundedRect"), BarColor, true);
    engine::GameObject& counter = bar.GetGameObject();
    // The button is on the bar itself, so the whole counter can be tapped and not just the coin.
    ui::Button& button = counter.AddComponent<ui::Button>();
    game::CoinsPanel& panel = counter.AddComponent<game::CoinsPanel>();

    ui::Image& coin = AddImage(
        AddRect(counter, "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {CoinX, 0.0f}, {110.0f, 110.0f}),
        kit.Sprite("Coin"), glm::vec4(1.0f));
    // Stretched over the bar, the text is 600 - 190 = 410 wide and its centre is moved 70 to the
    // right, so it runs from -135 to 275. That leaves 25 units after the coin's edge at -160 and
    // 25 before the bar's end.
    ui::Text& money = AddText(
        AddRect(counter, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {70.0f, 0.0f}, {-190.0f, 0.0f}),
        kit, "0", 84.0f);
    money.SetAlignment(engine::TextAlignH::Left, engine::TextAlignV::Middle);
    money.SetEvenDigits(true);

    // Rests under the world progress bar (clear of its "Level n/L"), then
    // shrinks and slides up into the counter (CoinsPanel::LabelLeavePosition).
    ui::RectTransform& addedRect = AddRect(counter, "AddedMoney", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {60.0f, -250.0f}, {500.0f, 90.0f});
    // Empty at first, as there is no amount to show until money comes in.
    ui::Text& added = AddText(addedRect, kit, "", 70.0f, Gold);
    added.SetMaterialByName("Outline");
    added.SetEvenDigits(true);
    addedRect.GetGameObject().SetActive(false); // shown by the panel when money comes in

    // The panel is given its parts here and by AddMoneyBurst, so a new part needs a setter call
    // too.
    panel.SetText(&money);
    panel.SetAddedMoney(&added);
    panel.SetButton(&button);
    panel.SetCoinIcon(&coin.GetGameObject());
    AddMoneyBurst(counter, panel);
    return panel;
}

} // namespace app
