/*
 * Builds the HUD's controls into two parents: the world bar, map button, crew counter and settings
 * at the top, the upgrade buttons, building bar and pointing hand at the bottom. Each builder lays
 * out rects, images and texts, then adds a game component and hands it pointers to the parts it
 * drives. AddHudControls calls the builders in drawing order, because later children are drawn
 * over earlier ones, and gathers the components that other code needs to reach.
 */
#include "app/scene/HudControls.h"

#include "app/scene/Palette.h"
#include "app/scene/ScreensAtlas.h"

#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BuildingProgress.h"
#include "game/ui/DemontajnikCountUI.h"
#include "game/ui/MapPanel.h"
#include "game/ui/Settings.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeHint.h"
#include "game/ui/WorldProgress.h"

#include <string>

namespace app
{

namespace
{
namespace ui = engine::ui;

using palette::BarColor;
using palette::Gold;
using palette::MapBlue;
using palette::Paper;

constexpr glm::vec2 UpgradeSize{320.0f, 340.0f};
// This is the button's centre: with half of its 340 height below it, the lower edge rests 45 above
// the bottom.
constexpr float UpgradeRestY = 215.0f; // above the bottom edge; -2.75 times it is out of sight
// Measured from centre to centre: 320-wide buttons keep a gap of 30, and three of them span 2 *
// 350 + 320 = 1020, which fits the 1080-wide column of AddHudColumn.
constexpr float UpgradeSpacing = 350.0f;

constexpr glm::vec2 Centre{0.5f, 0.5f};

// Anchors and pivot are all in the middle, so `position` is the offset from the parent's centre to
// the child's centre, with y pointing up.
ui::RectTransform& Centred(engine::GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size)
{
    return AddRect(parent, std::move(name), Centre, Centre, Centre, position, size);
}

// Upgrade particles: a short upward fountain of gold.
void AddUpgradeFx(engine::GameObject& button, game::UpgradeButton& upgrade)
{
    engine::GameObject& object = button.CreateChild("UpgradeFX");
    object.AddComponent<ui::RectTransform>().SetAnchoredPosition({0.0f, 60.0f});
    engine::ParticleSystem& fx = object.AddComponent<engine::ParticleSystem>();
    fx.UI = true;
    // Unscaled time lets the burst play at its own pace even when game time is slowed or stopped.
    fx.UnscaledTime = true;
    fx.Duration = 0.5f;
    // No steady stream: the particles come from the single burst of 18 at time 0.
    fx.RateOverTime = 0.0f;
    fx.Bursts.push_back({0.0f, 18});
    fx.StartLifetime = {0.4f, 0.7f};
    fx.StartSpeed = {300.0f, 600.0f};
    fx.StartSize = {18.0f, 34.0f};
    fx.StartColor = Gold;
    // A particle leaving straight up at 600 stops rising after 600 / 900 = 0.67 s, just inside the
    // longest lifetime of 0.7 s; one at 300 turns after 0.33 s and falls for the rest of its life.
    fx.Gravity = {0.0f, -900.0f, 0.0f};
    fx.Shape.Type = engine::ParticleShapeType::Sphere;
    fx.Shape.Radius = 60.0f;
    fx.SizeOverLifetime = {1.0f, 0.2f};
    // White at both ends with alpha going from 1 to 0, so the gold keeps its hue and simply fades
    // out.
    fx.ColorOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    // Room for two full bursts alive at once (36), but not for three (54).
    fx.MaxParticles = 48;
    upgrade.SetUpgradeFX(&fx);
}

game::UpgradeButton& AddUpgradeButton(engine::GameObject& column, const UiKit& kit,
                                      const std::shared_ptr<const engine::SpriteAtlas>& screens,
                                      game::UpgradeButton::Type type, int slot)
{
    // Both tables are indexed by the enum's numeric value, so their order must match that of Type,
    // and a new type needs an entry in each.
    static const char* const Titles[] = {"Speed", "Workers", "Strength"};
    static const char* const Icons[] = {"ArrowRight", HelmetSprite, "ArrowUp"};
    const int index = static_cast<int>(type);
    // `slot` sets the place and `type` the content: slots 0, 1 and 2 land at x = -350, 0 and 350.
    ui::RectTransform& rect =
        AddRect(column, std::string(Titles[index]) + "Upgrade", {0.5f, 0.0f}, {0.5f, 0.0f}, Centre,
                {UpgradeSpacing * static_cast<float>(slot - 1), UpgradeRestY}, UpgradeSize);
    engine::GameObject& object = rect.GetGameObject();
    const engine::Sprite can = screens->Find(UpgradeCanSprite);
    const engine::Sprite cant = screens->Find(UpgradeCantSprite);
    // Starts with the affordable look; UpgradeButton later receives this image together with both
    // sprites.
    ui::Image& back = AddImage(rect, can, glm::vec4(1.0f), true);

    AddText(Centred(object, "Title", {0.0f, 120.0f}, {300.0f, 70.0f}), kit, Titles[index], 54.0f)
        .SetMaterialByName("Outline");
    // The helmet is in the screens' atlas while the arrows are in the kit's, so the type decides
    // which of the two is asked. Another icon from the screens' atlas would need its own case
    // here.
    const engine::Sprite icon =
        type == game::UpgradeButton::Type::Workers ? screens->Find(Icons[index]) : kit.Sprite(Icons[index]);
    AddImage(Centred(object, "Icon", {0.0f, 20.0f}, {110.0f, 110.0f}), icon,
             glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    ui::Text& level = AddText(Centred(object, "Level", {0.0f, -55.0f}, {300.0f, 56.0f}), kit, "lv.1", 46.0f);
    level.SetMaterialByName("Outline");
    ui::RectTransform& priceRow = Centred(object, "PriceRow", {0.0f, -120.0f}, {300.0f, 80.0f});
    ui::Image& priceCoin = AddImage(AddRect(priceRow.GetGameObject(), "Coin", {0.0f, 0.5f}, {0.0f, 0.5f},
                                            Centre, {45.0f, 0.0f}, {60.0f, 60.0f}),
                                    kit.Sprite("Coin"), glm::vec4(1.0f));
    ui::Text& price = AddText(AddFill(priceRow.GetGameObject(), "Price"), kit, "", 56.0f);
    // Moves the price 30 to the right to make room for the coin, which takes up 15 to 75 from the
    // row's left edge.
    price.GetComponent<ui::RectTransform>()->SetAnchoredPosition({30.0f, 0.0f});
    price.SetMaterialByName("Outline");

    // The marker's centre is 20 inside the top right corner and its radius is 40, so it sticks out
    // 20 beyond both edges like a badge.
    ui::RectTransform& marker =
        AddRect(object, "CanUpgrade", {1.0f, 1.0f}, {1.0f, 1.0f}, Centre, {-20.0f, -20.0f}, {80.0f, 80.0f});
    AddImage(marker, kit.Sprite("Circle"), glm::vec4(0.98f, 0.80f, 0.20f, 1.0f));
    AddImage(Centred(marker.GetGameObject(), "Arrow", {0.0f, 0.0f}, {54.0f, 54.0f}), kit.Sprite("ArrowUp"),
             glm::vec4(1.0f));

    game::UpgradeButton& upgrade = object.AddComponent<game::UpgradeButton>();
    upgrade.SetType(type);
    upgrade.SetPrice(&price);
    upgrade.SetLevel(&level);
    upgrade.SetPriceIcon(&priceCoin.GetGameObject());
    upgrade.SetCanUpgradeMarker(&marker.GetGameObject());
    upgrade.SetBack(&back);
    upgrade.SetBacks(can, cant);
    // Copied after the outline material was chosen for the price, so both variants start from it.
    // They are separate values: changing the unaffordable one below leaves this one as it is.
    engine::FontMaterial canMaterial = price.Material();
    // Unaffordable: the price dims but keeps its outline, so it stays legible on grey.
    engine::FontMaterial cantMaterial = price.Material();
    // A name of its own tells this variant apart from the outline material it was copied from.
    cantMaterial.Name = "CantAfford";
    cantMaterial.FaceColor = glm::vec4(0.80f, 0.80f, 0.82f, 1.0f);
    upgrade.SetPriceMaterials(canMaterial, cantMaterial);
    AddUpgradeFx(object, upgrade);
    return upgrade;
}

game::WorldProgress& AddWorldProgress(engine::GameObject& column, const UiKit& kit,
                                      const std::shared_ptr<const engine::SpriteAtlas>& screens)
{
    ui::RectTransform& rect = AddRect(column, "WorldProgress", {0.5f, 1.0f}, {0.5f, 1.0f}, Centre,
                                      {30.0f, -250.0f}, {600.0f, 110.0f});
    engine::GameObject& object = rect.GetGameObject();

    // This group and "Completed" fill the same rect, and both are left active here; WorldProgress
    // is given both, so which one shows is up to it.
    engine::GameObject& inProgress = AddFill(object, "InProgress").GetGameObject();
    // Moved left to leave room for the next world's icon: the track ends at -55 + 235 = 180 and
    // the icon starts at 240 - 55 = 185.
    ui::RectTransform& track = Centred(inProgress, "Track", {-55.0f, 0.0f}, {470.0f, 56.0f});
    AddImage(track, kit.Sprite("RoundedRect"), BarColor);
    ui::Image& fill = AddImage(AddFill(track.GetGameObject(), "Fill", 8.0f), kit.Sprite("White"), Gold);
    // A filled image is cut off at its fill amount while its rect keeps its size. Horizontal with
    // origin 0 grows from the left, and the amount runs from 0 to 1; 0 shows an empty bar until
    // progress is set.
    fill.SetType(ui::ImageType::Filled);
    fill.SetFillMethod(ui::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    fill.SetFillAmount(0.0f);
    // Alpha 0 keeps the glow invisible at first. It is added after the fill so that it lies over
    // it.
    ui::Image& highlight = AddImage(AddFill(track.GetGameObject(), "Highlight", 2.0f),
                                    kit.Sprite("RoundedRect"), glm::vec4(1.0f, 1.0f, 0.85f, 0.0f));
    ui::Text& levelText =
        AddText(AddFill(track.GetGameObject(), "Level"), kit, "", 40.0f); // over the fill and its glow
    levelText.SetMaterialByName("Outline");
    ui::Image& nextWorld = AddImage(Centred(inProgress, "NextWorld", {240.0f, 0.0f}, {110.0f, 110.0f}),
                                    kit.Sprite("Circle"), glm::vec4(1.0f));

    engine::GameObject& completed = AddFill(object, "Completed").GetGameObject();
    AddImage(Centred(completed, "Badge", {-220.0f, 0.0f}, {100.0f, 100.0f}), kit.Sprite("Check"), Gold);
    AddText(Centred(completed, "Text", {50.0f, 0.0f}, {460.0f, 90.0f}), kit, "World completed!", 48.0f, Gold)
        .SetMaterialByName("Outline");

    game::WorldProgress& progress = object.AddComponent<game::WorldProgress>();
    progress.SetNextWorld(&nextWorld);
    progress.SetFill(&fill);
    progress.SetHighlight(&highlight);
    progress.SetInProgress(&inProgress);
    progress.SetCompleted(&completed);
    progress.SetIcons(screens);
    progress.SetLevelText(&levelText);
    return progress;
}

game::MapPanel& AddMapButton(engine::GameObject& column, const UiKit& kit,
                             const std::shared_ptr<const engine::SpriteAtlas>& screens)
{
    ui::RectTransform& rect =
        AddRect(column, "MapPanel", {0.0f, 1.0f}, {0.0f, 1.0f}, Centre, {110.0f, -110.0f}, {160.0f, 160.0f});
    AddImage(rect, kit.Sprite("RoundedRect"), MapBlue, true);
    engine::GameObject& object = rect.GetGameObject();
    // Button and tap-catching background sit on the object itself and the two looks are its
    // children, so swapping the looks leaves the button working.
    object.AddComponent<game::ScalableButton>();
    engine::GameObject& closed = AddFill(object, "Closed").GetGameObject();
    AddImage(Centred(closed, "Globe", {0.0f, 14.0f}, {90.0f, 90.0f}), screens->Find(GlobeSprite),
             glm::vec4(1.0f));
    AddText(Centred(closed, "Label", {0.0f, -52.0f}, {150.0f, 50.0f}), kit, "Map", 40.0f)
        .SetMaterialByName("Outline");
    // The second look, a cross, covers the same area as the globe and its label. SetLooks takes
    // the closed look first and the opened one second; swapped arguments would still compile.
    engine::GameObject& opened = AddFill(object, "Opened").GetGameObject();
    AddImage(Centred(opened, "Close", {0.0f, 0.0f}, {90.0f, 90.0f}), kit.Sprite("Cross"), glm::vec4(1.0f));
    game::MapPanel& panel = object.AddComponent<game::MapPanel>();
    panel.SetLooks(&closed, &opened);
    return panel;
}

game::DemontajnikCountUI& AddCrewCounter(engine::GameObject& column, const UiKit& kit,
                                         const std::shared_ptr<const engine::SpriteAtlas>& screens)
{
    // Lines up under the map button: 125 - 95 and 110 - 80 both put the left edge at 30, and the
    // counter's top at 215 leaves 25 below the map button's bottom at 190.
    ui::RectTransform& rect = AddRect(column, "CrewCounter", {0.0f, 1.0f}, {0.0f, 1.0f}, Centre,
                                      {125.0f, -260.0f}, {190.0f, 90.0f});
    AddImage(rect, kit.Sprite("RoundedRect"), BarColor, true);
    engine::GameObject& object = rect.GetGameObject();
    ui::Button& button = object.AddComponent<ui::Button>();
    AddImage(Centred(object, "Icon", {-50.0f, 4.0f}, {72.0f, 72.0f}), screens->Find(HelmetSprite),
             glm::vec4(1.0f, 0.86f, 0.22f, 1.0f)); // the crew's yellow hard hat
    ui::Text& count = AddText(Centred(object, "Count", {30.0f, 0.0f}, {110.0f, 80.0f}), kit, "1", 56.0f);
    game::DemontajnikCountUI& crew = object.AddComponent<game::DemontajnikCountUI>();
    crew.SetCountText(&count);
    crew.SetButton(&button);
    return crew;
}

// A switch row of the settings menu: its background and its state text
// ("On", "Off", at the right) show the switch.
ui::Button& AddSwitch(engine::GameObject& menu, const UiKit& kit, const char* name, float y, ui::Image*& back,
                      ui::Text*& state)
{
    // `y` is the row's centre measured from the menu's top edge, so it has to be negative to fall
    // inside the menu.
    ui::RectTransform& rect =
        AddRect(menu, name, {0.5f, 1.0f}, {0.5f, 1.0f}, Centre, {0.0f, y}, {360.0f, 120.0f});
    // `back` and `state` are out-parameters: the caller gets the row's image and text through
    // them, and the button as the return value.
    back = &AddImage(rect, kit.Sprite("RoundedRect"), glm::vec4(1.0f), true);
    game::ScalableButton& button = rect.GetGameObject().AddComponent<game::ScalableButton>();
    // Label and state fill the same rect, 24 in from its edges, and share the row by alignment
    // alone, one left and one right. A long name could therefore run into the state text.
    ui::Text& label = AddText(AddFill(rect.GetGameObject(), "Label", 24.0f), kit, name, 50.0f);
    label.SetMaterialByName("Outline");
    label.SetAlignment(engine::TextAlignH::Left, engine::TextAlignV::Middle);
    state = &AddText(AddFill(rect.GetGameObject(), "State", 24.0f), kit, "On", 44.0f);
    state->SetMaterialByName("Outline");
    state->SetAlignment(engine::TextAlignH::Right, engine::TextAlignV::Middle);
    return button;
}

game::Settings& AddSettings(engine::GameObject& column, const UiKit& kit,
                            const std::shared_ptr<const engine::SpriteAtlas>& screens)
{
    // The menu's area holds the gear and the drop-down, so a tap on the gear
    // never counts as a touch outside the menu.
    ui::RectTransform& area = AddRect(column, "Settings", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f},
                                      {-20.0f, -20.0f}, {420.0f, 720.0f});
    engine::GameObject& root = area.GetGameObject();
    // The centre is 90 in from the corner and the half size 80, so the gear covers 10 to 170 from
    // the top and the menu, starting at 180, hangs just below it.
    ui::RectTransform& gearRect =
        AddRect(root, "Gear", {1.0f, 1.0f}, {1.0f, 1.0f}, Centre, {-90.0f, -90.0f}, {160.0f, 160.0f});
    AddImage(gearRect, kit.Sprite("RoundedRect"), BarColor, true);
    game::ScalableButton& gear = gearRect.GetGameObject().AddComponent<game::ScalableButton>();
    AddImage(Centred(gearRect.GetGameObject(), "Icon", {0.0f, 0.0f}, {110.0f, 110.0f}), kit.Sprite("Gear"),
             glm::vec4(1.0f));

    // Reaches from 180 to 700 below the area's top, inside the area's 720. A taller menu needs a
    // taller area too, or taps on its lower part would fall outside the rect given to
    // SetSettingsRect.
    ui::RectTransform& menuRect =
        AddRect(root, "Menu", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -180.0f}, {400.0f, 520.0f});
    AddImage(menuRect, kit.Sprite("RoundedRect"), Paper, true);
    engine::GameObject& menu = menuRect.GetGameObject();
    // These stay null until AddSwitch fills them in, so SetBacks and SetStateTexts must come after
    // the three calls.
    ui::Image* musicBack = nullptr;
    ui::Image* soundBack = nullptr;
    ui::Image* vibroBack = nullptr;
    ui::Text* musicState = nullptr;
    ui::Text* soundState = nullptr;
    ui::Text* vibroState = nullptr;
    // Rows of 120 every 160 leave gaps of 40: the first starts 30 below the menu's top and the
    // last ends at 410 + 60 = 470 of its 520. A fourth row would not fit without a taller menu.
    ui::Button& music = AddSwitch(menu, kit, "Music", -90.0f, musicBack, musicState);
    ui::Button& sounds = AddSwitch(menu, kit, "Sounds", -250.0f, soundBack, soundState);
    ui::Button& vibro = AddSwitch(menu, kit, "Vibration", -410.0f, vibroBack, vibroState);

    // A static function, so the animator can be made before the Settings component that receives
    // it.
    engine::Animator& animator = game::Settings::AddMenuRoll(root, menu);
    game::Settings& settings = root.AddComponent<game::Settings>();
    settings.SetAnimator(&animator);
    // The order of the buttons matters: music, sounds and vibration follow the gear, the same
    // order as in SetBacks and SetStateTexts, so each switch is matched with its own image and
    // text.
    settings.SetButtons(&gear, &music, &sounds, &vibro);
    settings.SetSettingsRect(&area);
    settings.SetBacks(musicBack, soundBack, vibroBack);
    settings.SetStateTexts(musicState, soundState, vibroState);
    settings.SetSprites(screens->Find(SwitchOnSprite), screens->Find(SwitchOffSprite));
    return settings;
}
// The building's bar: pieces left, over the middle upgrade button (above the
// first minute's hand).
game::BuildingProgress& AddBuildingProgress(engine::GameObject& column, const UiKit& kit)
{
    // The centre is at 215 + 170 + 210 = 595, so the bar's lower edge at 569 clears the buttons'
    // top at 385 by 184. Being derived from the button's constants, it moves along when they
    // change.
    ui::RectTransform& rect = AddRect(column, "BuildingProgress", {0.5f, 0.0f}, {0.5f, 0.0f}, Centre,
                                      {0.0f, UpgradeRestY + UpgradeSize.y * 0.5f + 210.0f}, {420.0f, 52.0f});
    engine::GameObject& group = rect.GetGameObject();
    AddImage(rect, kit.Sprite("RoundedRect"), BarColor);
    ui::Image& fill = AddImage(AddFill(group, "Fill", 7.0f), kit.Sprite("White"), Gold);
    fill.SetType(ui::ImageType::Filled);
    fill.SetFillMethod(ui::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    fill.SetFillAmount(0.0f);
    ui::Text& text = AddText(AddFill(group, "Left"), kit, "", 36.0f);
    text.SetMaterialByName("Outline");
    // Added to the column and not to the bar, so the component's own object stays active while the
    // group is switched off.
    game::BuildingProgress& progress = column.AddComponent<game::BuildingProgress>();
    progress.SetGroup(&group);
    progress.SetFill(&fill);
    progress.SetText(&text);
    group.SetActive(false);
    return progress;
}

// The first minute's pointing hand, over the buttons.
void AddUpgradeHint(engine::GameObject& column, const std::shared_ptr<const engine::SpriteAtlas>& screens,
                    const std::array<game::UpgradeButton*, 3>& buttons)
{
    // The pivot is 30% along the hand's bottom edge, so that point is what the position places: of
    // the 120 width, 36 lies to its left and 84 to its right.
    ui::RectTransform& hand = AddRect(column, "UpgradeHint", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.3f, 0.0f},
                                      {0.0f, UpgradeRestY}, {120.0f, 150.0f});
    // A dark outline (the same hand, larger) keeps the white hand clear on any ground.
    AddImage(Centred(hand.GetGameObject(), "Outline", {0.0f, 0.0f}, {138.0f, 172.0f}),
             screens->Find(HandSprite), glm::vec4(0.10f, 0.12f, 0.18f, 0.85f));
    // Added after the outline so that it covers it. The outline is 138 by 172 against 120 by 150,
    // which leaves a rim of 9 at the sides and 11 above and below.
    AddImage(Centred(hand.GetGameObject(), "Hand", {0.0f, 0.0f}, {120.0f, 150.0f}), screens->Find(HandSprite),
             glm::vec4(1.0f));
    // On the column like BuildingProgress, so the hint does not depend on the hand object being
    // active.
    game::UpgradeHint& hint = column.AddComponent<game::UpgradeHint>();
    hint.SetButtons(buttons);
    hint.SetHand(&hand);
}
} // namespace

// Anchored from the bottom to the top edge at mid-width: a height of 0 adds nothing to the
// stretch, so the column is as tall as the canvas, while its width stays 1080 and keeps the
// controls in a central strip on wide screens.
engine::GameObject& AddHudColumn(engine::GameObject& canvas)
{
    return AddRect(canvas, "Column", {0.5f, 0.0f}, {0.5f, 1.0f}, Centre, {0.0f, 0.0f}, {1080.0f, 0.0f})
        .GetGameObject();
}

HudControls AddHudControls(engine::GameObject& bottom, engine::GameObject& top, engine::GameObject& coins,
                           const UiKit& kit, const std::shared_ptr<const engine::SpriteAtlas>& screens)
{
    HudControls hud;
    hud.Progress = &AddWorldProgress(top, kit, screens);
    // After the bar, so the plus label that rests on it draws on top.
    coins.GetTransform().SetParent(&top.GetTransform(), false);
    hud.MapButton = &AddMapButton(top, kit, screens);
    hud.Crew = &AddCrewCounter(top, kit, screens);
    hud.Settings = &AddSettings(top, kit, screens);
    // Array index and slot agree, so Upgrades[1] is the middle button, the one below the building
    // bar.
    hud.Upgrades[0] = &AddUpgradeButton(bottom, kit, screens, game::UpgradeButton::Type::Speed, 0);
    hud.Upgrades[1] = &AddUpgradeButton(bottom, kit, screens, game::UpgradeButton::Type::Workers, 1);
    hud.Upgrades[2] = &AddUpgradeButton(bottom, kit, screens, game::UpgradeButton::Type::Strength, 2);
    // The returned component is not kept in HudControls; its group, fill and text were already set
    // by the builder.
    AddBuildingProgress(bottom, kit);
    AddUpgradeHint(bottom, screens, hud.Upgrades); // last: drawn over the buttons
    return hud;
}

} // namespace app
