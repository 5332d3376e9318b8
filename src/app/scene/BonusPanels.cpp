/*
 * Builds the bonuses' panels, badges and squad site and wires them to their controllers. AddPanel
 * and AddBadge make the common shells and return the parts that a controller needs; one function
 * per bonus then adds the controller to its panel and passes it those parts. AddBonuses runs them
 * all on the existing HUD canvas. Objects of the HUD and the crew site are looked up by root name,
 * so those have to be built first and keep their names.
 */
#include "app/scene/BonusPanels.h"

#include "app/scene/Palette.h"
#include "app/scene/VipCharacter.h"
#include "app/scene/WorldProps.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonuses/BonusKing.h"
#include "game/bonuses/DoubleProfitBonusController.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/crew/WorkerLooks.h"
#include "game/crew/WorkerTemplate.h"
#include "game/ui/ScalableButton.h"

#include <cassert>
#include <string>

namespace app
{

namespace
{
namespace ui = engine::ui;

constexpr glm::vec2 PanelSize{270.0f, 230.0f};
constexpr float PanelY = 180.0f; // above the screen's middle, clear of the HUD's buttons
using palette::BarBack;
using palette::Gold;
using palette::ProfitColor;
using palette::SpeedColor;
using palette::SquadColor;

constexpr glm::vec2 BadgeSize{130.0f, 130.0f};
// A badge spans 170 to 300 units from the middle (235 less and plus half of 130), so its outer
// edge lines up with the end of the 600 wide coin counter.
constexpr float BadgeX = 235.0f;  // either side of the coin counter's middle
constexpr float BadgeY = -400.0f; // under the world progress bar and the crew counter

struct PanelParts
{
    // A reference to an object of the canvas, so the struct is for use while the panel is being
    // built.
    engine::GameObject& Object;
    ui::Image* Fill = nullptr; // the offer's countdown bar, when it has one
};

// A panel at the right (or left) edge, hidden off screen: its anchored x is
// measured from that edge to the panel's own edge on that side.
PanelParts AddPanel(engine::GameObject& canvas, const UiKit& kit, const char* name, bool right, float hiddenX,
                    glm::vec4 color, const char* title, const char* icon, bool countdown)
{
    // One value serves as both anchors and the pivot. On the right, an x of 0 would put the
    // panel's right edge on the screen's edge, and 270, the panel's width, would put it just
    // outside; on the left the signs are the other way round.
    const glm::vec2 anchor{right ? 1.0f : 0.0f, 0.5f};
    ui::RectTransform& rect = AddRect(canvas, name, anchor, anchor, anchor, {hiddenX, PanelY}, PanelSize);
    engine::GameObject& object = rect.GetGameObject();
    AddImage(rect, kit.Sprite("RoundedRect"), color, true);
    object.AddComponent<game::ScalableButton>(); // shrinks and clicks under the finger

    AddImage(
        AddRect(object, "Icon", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -18.0f}, {96.0f, 96.0f}),
        kit.Sprite(icon), glm::vec4(1.0f));
    // Stretched across the panel by its anchors, so the width is relative: -16 means 270 - 16 =
    // 254 units. The countdown bar below works the same way and comes out 270 - 40 = 230 wide.
    ui::Text& label = AddText(
        AddRect(object, "Title", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 36.0f}, {-16.0f, 80.0f}),
        kit, title, 50.0f);
    label.SetMaterialByName("Outline");

    PanelParts parts{object};
    // Without a countdown Fill stays null, so a caller that passes false must not hand it on as a
    // bar.
    if (countdown)
    {
        ui::RectTransform& bar = AddRect(object, "Countdown", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                         {0.0f, 14.0f}, {-40.0f, 16.0f});
        AddImage(bar, kit.Sprite("White"), BarBack);
        ui::Image& fill = AddImage(AddFill(bar.GetGameObject(), "Fill"), kit.Sprite("White"), Gold);
        // The image has to be of the Filled type for a fill method to apply; the controller that
        // receives it can then shorten the bar without resizing its rectangle.
        fill.SetType(ui::ImageType::Filled);
        fill.SetFillMethod(ui::FillMethod::Horizontal);
        parts.Fill = &fill;
    }
    return parts;
}

struct BadgeParts
{
    engine::GameObject& Object;
    ui::Image& Fill;
};

// A running bonus under the coin counter: its icon inside a countdown ring.
// Inactive until its bonus starts.
BadgeParts AddBadge(engine::GameObject& canvas, const UiKit& kit, const char* name, float x, glm::vec4 color,
                    const char* icon)
{
    ui::RectTransform& rect =
        AddRect(canvas, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {x, BadgeY}, BadgeSize);
    engine::GameObject& object = rect.GetGameObject();
    AddImage(rect, kit.Sprite("Circle"), color);
    // The same ring is used twice: a whole one in the back colour and a gold one filled by angle,
    // so the part of the ring that has run out shows the back colour.
    AddImage(AddFill(object, "Back"), kit.Sprite("Ring"), BarBack);
    ui::Image& fill = AddImage(AddFill(object, "Fill"), kit.Sprite("Ring"), Gold);
    fill.SetType(ui::ImageType::Filled);
    fill.SetFillMethod(ui::FillMethod::Radial360);
    fill.SetFillOrigin(2); // from the top
    AddImage(AddFill(object, "Icon", 30.0f), kit.Sprite(icon), glm::vec4(1.0f));
    ui::Text& label = AddText(
        AddRect(object, "Label", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 50.0f}),
        kit, "x2", 44.0f);
    label.SetMaterialByName("Outline");
    object.SetActive(false);
    return {object, fill};
}

void AddSpeedPanel(engine::GameObject& canvas, const UiKit& kit)
{
    const PanelParts panel =
        AddPanel(canvas, kit, "DoubleSpeedBonus", true, game::DoubleSpeedBonusController::HiddenPosition,
                 SpeedColor, "x2 Speed", "ArrowRight", true);
    // The badge is a child of the canvas and not of the panel, so it can be shown while the panel
    // is off screen.
    const BadgeParts badge = AddBadge(canvas, kit, "DoubleSpeedTimer", BadgeX, SpeedColor, "ArrowRight");
    auto& controller = panel.Object.AddComponent<game::DoubleSpeedBonusController>();
    controller.SetFill(panel.Fill);
    // The controller gets the whole badge object as well as its fill, since AddBadge leaves the
    // badge inactive and something has to switch it on.
    controller.SetTimer(&badge.Object);
    controller.SetTimerFill(&badge.Fill);
}

void AddProfitPanel(engine::GameObject& canvas, const UiKit& kit)
{
    const PanelParts panel =
        AddPanel(canvas, kit, "DoubleProfitBonus", false, game::DoubleProfitBonusController::HiddenPosition,
                 ProfitColor, "x2 Profit", "Coin", false);
    const BadgeParts badge = AddBadge(canvas, kit, "DoubleProfitTimer", -BadgeX, ProfitColor, "Coin");
    // No SetFill here: this panel is made without a countdown, so its Fill is null. SetCanvas
    // takes the badge, as SetTimer does for double speed.
    auto& controller = panel.Object.AddComponent<game::DoubleProfitBonusController>();
    controller.SetCanvas(&badge.Object);
    controller.SetTimerFill(&badge.Fill);
}

void AddSquadPanel(engine::Scene& scene, engine::Engine& engine, engine::GameObject& canvas, const UiKit& kit)
{
    const PanelParts panel =
        AddPanel(canvas, kit, "SquadBonus", true, game::SquadBonusController::HiddenPosition, SquadColor,
                 "Squad", "ArrowUp", true);
    // The size sits where the other panels have their icon.
    panel.Object.GetTransform().Find("Icon")->GetGameObject().SetActive(false);
    // The "+12" is only the starting text; the controller receives this label below through
    // SetSquadSizeText.
    ui::Text& size = AddText(AddRect(panel.Object, "Size", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                     {0.0f, -10.0f}, {250.0f, 110.0f}),
                             kit, "+12", 96.0f);
    size.SetMaterialByName("Outline");

    // The squad's workers are built in the template scene, one for each entry of SquadLooks, so
    // that they do not stand among the main scene's own objects. The controller gets references to
    // them as prefabs.
    engine::Scene& templates = engine.Scenes().TemplateScene();
    std::vector<engine::Ref<game::SquadBonusDemontajnik>> prefabs;
    for (const game::WorkerTemplateSettings& look : game::SquadLooks())
    {
        prefabs.emplace_back(&game::BuildWorkerTemplate<game::SquadBonusDemontajnik>(templates, look));
    }

    // The spawn point and the exit are plain objects that hold nothing but a position. The spawn
    // effect is placed at the same position as the spawn point, so moving the constant moves both.
    engine::GameObject& spawn = scene.CreateGameObject("SquadSpawnPoint");
    spawn.GetTransform().SetPosition(SquadSpawnPosition);
    engine::GameObject& exit = scene.CreateGameObject("SquadExit");
    exit.GetTransform().SetPosition(SquadExitPosition);
    engine::ParticleSystem& spawnFX =
        AddEffect(scene, "SquadSpawnFX", SquadSpawnPosition, glm::vec4(0.85f, 1.0f, 0.8f, 0.9f));
    // Replaces the whole burst list: one burst of 12 particles at time 0. The effect's other
    // settings stay as AddEffect made them.
    spawnFX.Bursts = {{0.0f, 12}};

    // These three come from AddCrewSite and are shared with the crew, not copied. FindRoot looks
    // among the root objects, so putting one of them under a parent would break the lookup.
    engine::GameObject* truck = scene.FindRoot("Truck");
    engine::GameObject* gate = scene.FindRoot("Gate");
    engine::GameObject* money = scene.FindRoot("MoneyGatheringFX");
    assert(truck != nullptr && gate != nullptr && money != nullptr && "AddBonuses comes after AddCrewSite");

    // Money is tested once more further down because its component is read here, and an assert
    // does nothing in a build with NDEBUG.
    auto& controller = panel.Object.AddComponent<game::SquadBonusController>();
    controller.SetFill(panel.Fill);
    controller.SetSquadSizeText(&size);
    controller.SetExit(&exit);
    // The list is moved into the call, so prefabs must not be used after this line.
    controller.SetPrefabs(std::move(prefabs));
    controller.SetTruck(truck);
    controller.SetGate(gate);
    controller.SetMoneyGatheringFX(money != nullptr ? money->GetComponent<engine::ParticleSystem>()
                                                    : nullptr);
    controller.SetSpawnPosition(&spawn);
    controller.SetSpawnFX(&spawnFX);
}
} // namespace

void AddBonuses(engine::Scene& scene, engine::Engine& engine, const UiKit& kit, game::CoinsPanel& coins)
{
    // The bonus panels go on the HUD's own canvas, so they share its scaling and its taps.
    engine::GameObject* canvas = scene.FindRoot("HUD");
    assert(canvas != nullptr && "AddBonuses comes after AddHud");
    AddSpeedPanel(*canvas, kit);
    AddProfitPanel(*canvas, kit);
    AddSquadPanel(scene, engine, *canvas, kit);
    AddVipCharacter(scene, kit, coins);
    // The scheduler is a root object of its own and no controller is passed to it here.
    scene.CreateGameObject("BonusKing").AddComponent<game::BonusKing>();
}

} // namespace app
