/*
 * Assembles the screens as object trees: the HUD's controls, the world map, the win screen, the
 * rate-us prompt, the exit dialog and the letterbox bars, with the device services set up by a
 * separate call. A screen's builder makes its widgets first and then hands pointers to the game
 * component that drives them, so layout is decided here and behaviour in those components.
 * AddScreens runs the builders and links their results; the win screen's links come last because
 * they need the HUD, the map and the prompt to exist.
 */
#include "app/scene/ScreensLayout.h"

#include "app/scene/Palette.h"
#include "app/scene/ScreensAtlas.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/Platform.h"
#include "game/device/AudioSystem.h"
#include "game/device/MappingController.h"
#include "game/device/Vibrator.h"
#include "game/economy/CollectX3Button.h"
#include "game/ui/ExitScreen.h"
#include "game/ui/MapPanel.h"
#include "game/ui/MapScreen.h"
#include "game/ui/PopIn.h"
#include "game/ui/RateUsScreen.h"
#include "game/ui/ScalableButton.h"
#include "game/ui/WinScreen.h"
#include "game/ui/WorldMapIcon.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <system_error>

namespace app
{

namespace
{
namespace ui = engine::ui;

using palette::Blue;
using palette::Dim;
using palette::Gold;
using palette::Green;
using palette::Grey;
using palette::Ink;
using palette::MapSea;
using palette::Night;
using palette::Paper;
using palette::Red;

// Has to match the HUD column's 1080 units, because the letterbox bars begin at half this width on
// either side of the middle.
constexpr float ColumnWidth = 1080.0f;
constexpr glm::vec2 MapViewport{1000.0f, 1300.0f};
// Height left free at the top of the screen for the HUD's top row.
constexpr float MapTopInset = 215.0f;
// With IconSpacing at 640, a height of 600 leaves 40 units between neighbouring icons.
constexpr glm::vec2 IconSize{760.0f, 600.0f};
// The scroll position y / 2920 puts the icon at y this far above the
// viewport's bottom, so the next world's icon shows above the current one.
constexpr float IconSpacing = 640.0f;
// Height of the first icon's middle above the content's bottom. With the scroll at an icon's own
// place, that icon spans 50 to 650 in the viewport and the next one 690 to 1290, so both fit into
// its 1300 units.
constexpr float TrackOffset = 350.0f;
constexpr float ScrollMargin = 360.0f; // above the last icon's place

constexpr glm::vec2 Centre{0.5f, 0.5f};

ui::RectTransform& Centred(engine::GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size)
{
    return AddRect(parent, std::move(name), Centre, Centre, Centre, position, size);
}

// A rounded button that shrinks when pressed and clicks, with a label.
game::ScalableButton& AddGameButton(engine::GameObject& parent, const UiKit& kit, const char* name,
                                    glm::vec2 position, glm::vec2 size, glm::vec4 color, const char* label,
                                    float labelSize)
{
    ui::RectTransform& rect = Centred(parent, name, position, size);
    AddImage(rect, kit.Sprite("RoundedRect"), color, true);
    game::ScalableButton& button = rect.GetGameObject().AddComponent<game::ScalableButton>();
    // Callers that put several rows on the button, such as Unlock and CollectX3, pass null and add
    // their own children; labelSize is then unused.
    if (label != nullptr)
    {
        AddText(AddFill(rect.GetGameObject(), "Label", 10.0f), kit, label, labelSize)
            .SetMaterialByName("Outline");
    }
    return button;
}

// A dialog: a dim layer that takes every tap and a paper panel in the middle.
engine::GameObject& AddDialog(engine::GameObject& parent, const UiKit& kit, const engine::Sprite& fill,
                              glm::vec2 size)
{
    // The dim goes on the parent and the returned panel is its sibling, so hiding a dialog means
    // switching the parent: the panel alone would leave the dim on screen, still taking taps.
    AddImage(AddFill(parent, "Dim"), fill, Dim, true);
    ui::RectTransform& panel = Centred(parent, "Panel", {0.0f, 0.0f}, size);
    AddImage(panel, kit.Sprite("RoundedRect"), Paper, true);
    panel.GetGameObject().AddComponent<game::PopIn>();
    return panel.GetGameObject();
}

// Gives an empty clip when there is no audio backend or no such file, so a missing sound does not
// stop the scene from being built.
platform::AudioClip LoadIfThere(const std::filesystem::path& assetsDir, const char* path)
{
    platform::IAudio* audio = game::Platform().Audio;
    std::error_code error;
    // The error_code overload makes a failed lookup count as "not there" instead of throwing. The
    // check uses assetsDir but LoadClip gets the relative path, so the backend has to resolve it
    // against the same directory for the two to mean the same file.
    if (audio == nullptr || !std::filesystem::exists(assetsDir / path, error))
    {
        return {};
    }
    return audio->LoadClip(path);
}

// ---- World map

std::shared_ptr<engine::AnimatorController> PadlockController()
{
    // The clips capture nothing and work on the object passed to them, which is what lets a single
    // controller serve the padlocks of the whole map.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Locked", 1.0f, true,
                         std::make_shared<engine::CallbackClip>(
                             [](engine::GameObject& padlock, float)
                             {
                                 // Puts back what the unlock clip changes: that one ends at scale
                                 // 1.4 and alpha 0, and a padlock returning to this state would
                                 // otherwise stay invisible.
                                 padlock.GetTransform().SetLocalScale(glm::vec3(1.0f));
                                 if (auto* image = padlock.GetComponent<ui::Image>())
                                 {
                                     image->SetAlpha(1.0f);
                                 }
                             }));
    // The padlock jumps open: it grows and fades away.
    controller->AddState(game::WorldMapIcon::UnlockState, game::WorldMapIcon::UnlockAnimationSeconds, false,
                         std::make_shared<engine::CallbackClip>(
                             [](engine::GameObject& padlock, float t)
                             {
                                 // Capped at 1 so that a late frame cannot push the alpha below
                                 // zero. Halfway, at 0.5, the padlock has scale 1.2 and alpha 0.5.
                                 const float k = std::min(t, 1.0f);
                                 padlock.GetTransform().SetLocalScale(glm::vec3(1.0f + 0.4f * k));
                                 if (auto* image = padlock.GetComponent<ui::Image>())
                                 {
                                     image->SetAlpha(1.0f - k);
                                 }
                             }));
    return controller;
}

// Builds one world's entry on the track and gives its parts to WorldMapIcon. Income, Hint and
// Unlock share the place at y -250 and none of them is switched off here, so they overlap whenever
// more than one is active.
game::WorldMapIcon& AddWorldIcon(engine::GameObject& track, const UiKit& kit,
                                 const std::shared_ptr<const engine::SpriteAtlas>& screens,
                                 const std::shared_ptr<engine::AnimatorController>& padlock,
                                 const game::WorldData& world, float y)
{
    // Anchored to the middle of the track's bottom edge with a centred pivot, so y is the height
    // of the icon's middle above the track's start.
    engine::GameObject& object =
        AddRect(track, world.Name, {0.5f, 0.0f}, {0.5f, 0.0f}, Centre, {0.0f, y}, IconSize).GetGameObject();
    game::WorldMapIcon& icon = object.AddComponent<game::WorldMapIcon>();
    icon.SetWorldName(world.Name);

    ui::RectTransform& mark = Centred(object, "CurrentWorldMark", {0.0f, 255.0f}, {380.0f, 70.0f});
    AddImage(mark, kit.Sprite("RoundedRect"), Gold);
    AddText(AddFill(mark.GetGameObject(), "Label"), kit, "You are here", 44.0f, Ink);
    icon.SetCurrentWorldMark(&mark.GetGameObject());

    ui::RectTransform& picture = Centred(object, "Picture", {0.0f, 45.0f}, {330.0f, 330.0f});
    ui::Image& image = AddImage(picture, screens->Find(WorldOpenSprite), glm::vec4(1.0f), true);
    icon.SetWorldIcon(&image);
    // A lookup that finds nothing is recognised by the empty Name of its sprite. The open and the
    // locked picture are checked separately, so a world with just one of them still shows that
    // one.
    engine::Sprite open = screens->Find(world.Icon);
    engine::Sprite closed = screens->Find(LockedPictureName(world.Icon));
    icon.SetSprites(open.Name.empty() ? screens->Find(WorldOpenSprite) : open,
                    closed.Name.empty() ? screens->Find(WorldClosedSprite) : closed);
    // The button is on the picture and not on the whole 760 by 600 entry, so taps on the name or
    // the space around it do not count as choosing the world.
    icon.SetChangeWorldButton(&picture.GetGameObject().AddComponent<game::ScalableButton>());

    ui::RectTransform& lockRect = Centred(object, "Padlock", {0.0f, 45.0f}, {170.0f, 170.0f});
    AddImage(lockRect, kit.Sprite("Padlock"), glm::vec4(1.0f));
    // The Animator has to be on the same object as the padlock's Image, since the clips look the
    // Image up on the object they animate.
    engine::Animator& lock = lockRect.GetGameObject().AddComponent<engine::Animator>();
    lock.SetController(padlock);
    icon.SetLock(&lock);

    AddText(Centred(object, "Name", {0.0f, -160.0f}, {700.0f, 80.0f}), kit, world.Name, 64.0f)
        .SetMaterialByName("Outline");
    ui::Text& income = AddText(Centred(object, "Income", {0.0f, -250.0f}, {700.0f, 110.0f}), kit, "", 42.0f);
    income.SetMaterialByName("Outline");
    icon.SetIncome(&income);

    ui::RectTransform& hint = Centred(object, "Hint", {0.0f, -250.0f}, {640.0f, 100.0f});
    AddImage(hint, kit.Sprite("RoundedRect"), glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    ui::Text& hintText = AddText(AddFill(hint.GetGameObject(), "Label", 12.0f), kit,
                                 "Complete the world before\nto unlock it", 38.0f);
    icon.SetHint(&hint.GetGameObject());
    icon.SetHintText(&hintText);

    // The null label leaves room for two rows: the word at y 26, and the coin with the cost at y
    // -26.
    game::ScalableButton& unlock =
        AddGameButton(object, kit, "Unlock", {0.0f, -250.0f}, {420.0f, 120.0f}, Green, nullptr, 0.0f);
    engine::GameObject& unlockObject = unlock.GetGameObject();
    AddText(Centred(unlockObject, "Label", {0.0f, 26.0f}, {400.0f, 56.0f}), kit, "Unlock", 50.0f)
        .SetMaterialByName("Outline");
    ui::Image& dollar = AddImage(Centred(unlockObject, "Coin", {-100.0f, -26.0f}, {48.0f, 48.0f}),
                                 kit.Sprite("Coin"), glm::vec4(1.0f));
    ui::Text& cost = AddText(Centred(unlockObject, "Cost", {30.0f, -26.0f}, {240.0f, 54.0f}), kit, "", 46.0f);
    cost.SetMaterialByName("Outline");
    icon.SetOpenDollarIcon(&dollar);
    icon.SetOpenCost(&cost);
    icon.SetUnlock(&unlock);
    // AddGameButton has just put an Image on this object, so the pointer is not null. Its rounded
    // sprite and green tint are replaced below, because affordable and unaffordable differ by
    // sprite here; a tint left in place would multiply into both looks.
    ui::Image* unlockBack = unlockObject.GetComponent<ui::Image>();
    unlockBack->SetSprite(screens->Find(UpgradeCanSprite));
    unlockBack->SetColor(glm::vec4(1.0f)); // the sprites carry the colours
    icon.SetUnlockLooks(unlockBack, screens->Find(UpgradeCanSprite), screens->Find(UpgradeCantSprite));
    return icon;
}

// Builds the map from back to front: the sea, the viewport with the scrolled icons, the covers,
// then the title. The order matters, since later siblings are drawn over earlier ones and the
// covers have to hide icons that leave the viewport.
game::MapScreen& AddMap(engine::Scene& scene, const UiKit& kit,
                        const std::shared_ptr<const engine::SpriteAtlas>& screens,
                        const std::vector<game::WorldData>& worlds)
{
    engine::GameObject& layer = AddScreenCanvas(scene, "MapScreen", MapSortOrder);
    // As wide as the screen, so that at -width it is out of sight in any window.
    // Below the HUD's top row, which stays in view with the map button that closes it.
    ui::RectTransform& rect = AddFill(layer, "Map");
    // With the pivot on the bottom edge the whole 215 units come off the top. A centred pivot
    // would take 107.5 from either end and leave the map short of the top row's space and of the
    // screen's bottom.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, -MapTopInset});
    engine::GameObject& map = rect.GetGameObject();
    AddImage(rect, screens->Find(FillSprite), MapSea, true);
    // The middle is 80 below the map's middle, so the viewport runs from y 570 down to -730; the
    // covers below start at exactly these edges.
    ui::RectTransform& viewport = Centred(map, "Viewport", {0.0f, -80.0f}, MapViewport);
    ui::ScrollView& scroll = viewport.GetGameObject().AddComponent<ui::ScrollView>();
    scroll.Horizontal = false;
    AddImage(viewport, kit.Sprite("White"), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), true); // takes the drags
    // The scroll range reaches the last icon, with the margin the first five worlds had.
    const float scrollRange =
        std::max(game::MapScreen::DefaultScrollRange,
                 IconSpacing * static_cast<float>(worlds.empty() ? 0 : worlds.size() - 1) + ScrollMargin);
    // Taller than the viewport by scrollRange, which is therefore the distance it can travel. Five
    // worlds give 640 * 4 + 360 = 2920 and seven give 640 * 6 + 360 = 4200. The empty check above
    // is needed because size() - 1 is unsigned and would wrap to a huge number with no worlds.
    ui::RectTransform& content = Centred(viewport.GetGameObject(), "Content", {0.0f, 0.0f},
                                         {MapViewport.x, MapViewport.y + scrollRange});
    scroll.Content = &content;
    // Icons stand on a track TrackOffset above the content's bottom.
    ui::RectTransform& track = AddRect(content.GetGameObject(), "Track", {0.5f, 0.0f}, {0.5f, 0.0f},
                                       {0.5f, 0.0f}, {0.0f, TrackOffset}, {MapViewport.x, scrollRange});

    // No clipping in the UI: covers above and below the viewport hide the
    // icons scrolled out of it (also over the top row's gaps, under its buttons).
    constexpr float CoverHeight = 3000.0f;
    // The pivot is on the cover's bottom edge, placed at the viewport's top, so it grows upwards
    // by CoverHeight. The zero width with anchors at 0 and 1 stretches it across the map, and the
    // sea's colour makes it blend into the background.
    AddImage(AddRect(map, "Header", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.0f},
                     {0.0f, viewport.AnchoredPosition().y + MapViewport.y * 0.5f}, {0.0f, CoverHeight}),
             screens->Find(FillSprite), MapSea, true);
    // The mirror image of the header: the pivot is on the top edge, so the cover hangs down from
    // the viewport's bottom.
    AddImage(AddRect(map, "Footer", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f},
                     {0.0f, viewport.AnchoredPosition().y - MapViewport.y * 0.5f}, {0.0f, CoverHeight}),
             screens->Find(FillSprite), MapSea, true);
    // Added after the header cover, which would otherwise be drawn over it.
    AddText(AddRect(map, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, Centre, {0.0f, -190.0f}, {900.0f, 120.0f}), kit,
            "World map", 96.0f, Gold)
        .SetMaterialByName("Outline");

    const std::shared_ptr<engine::AnimatorController> padlock = PadlockController();
    std::vector<game::WorldMapIcon*> icons;
    for (std::size_t i = 0; i < worlds.size(); ++i)
    {
        // The order of the worlds is the order from the bottom up: the first stands at 0, the
        // second at 640, the third at 1280.
        icons.push_back(&AddWorldIcon(track.GetGameObject(), kit, screens, padlock, worlds[i],
                                      IconSpacing * static_cast<float>(i)));
    }
    game::MapScreen& screen = map.AddComponent<game::MapScreen>();
    screen.SetWorlds(std::move(icons));
    screen.SetScroll(&scroll);
    // Must be the same value that sized the content, because scroll positions are fractions of
    // this range.
    screen.SetScrollRange(scrollRange);
    rect.SetAnchoredPosition({-ColumnWidth, 0.0f}); // closed; Show puts it at -width first
    // Switched off after the wiring, so the component has its icons and scroll view before the map
    // is first shown.
    map.SetActive(false);
    return screen;
}

// ---- Win screen

void AddConfettiColour(engine::GameObject& parent, const char* name, glm::vec4 color, float x)
{
    // One colour of the confetti, thrown as a single burst of 40 particles; the steady rate is
    // zero, and the limit of 64 leaves room for the full burst. Particles live up to 2.6 seconds,
    // longer than the emitter's 1 second. Speeds are in canvas units: one thrown straight up at
    // 900 against a gravity of 900 turns after 1 second, 450 units up.
    engine::GameObject& object = parent.CreateChild(name);
    object.AddComponent<ui::RectTransform>().SetAnchoredPosition({x, 0.0f});
    engine::ParticleSystem& confetti = object.AddComponent<engine::ParticleSystem>();
    confetti.UI = true;
    confetti.Dressing = true;
    confetti.Duration = 1.0f;
    confetti.RateOverTime = 0.0f;
    confetti.Bursts.push_back({0.0f, 40});
    confetti.StartLifetime = {1.6f, 2.6f};
    confetti.StartSpeed = {250.0f, 900.0f};
    confetti.StartSize = {18.0f, 30.0f};
    confetti.StartColor = color;
    confetti.Gravity = {0.0f, -900.0f, 0.0f};
    confetti.Shape.Type = engine::ParticleShapeType::Sphere;
    confetti.Shape.Radius = 80.0f;
    // Goes from opaque white to clear white, so the start colour keeps its hue and just fades out.
    confetti.ColorOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    confetti.MaxParticles = 64;
}

// The shade and the confetti are siblings of the content panel and not its children, so WinScreen
// can fade or start them without switching the panel.
game::WinScreen& AddWinScreen(engine::Scene& scene, const UiKit& kit, const engine::Sprite& fill,
                              game::CoinsPanel& coins)
{
    engine::GameObject& layer = AddScreenCanvas(scene, "WinScreen", WinSortOrder);
    // Starts fully transparent and takes no taps; WinScreen gets the pointer and owns its colour
    // from then on.
    ui::Image& shade = AddImage(AddFill(layer, "Shade"), fill, glm::vec4(0.0f), false);

    ui::RectTransform& panel = Centred(layer, "Content", {0.0f, 0.0f}, {900.0f, 940.0f});
    AddImage(panel, kit.Sprite("RoundedRect"), Paper, true);
    engine::GameObject& content = panel.GetGameObject();
    content.AddComponent<game::PopIn>();
    AddText(Centred(content, "Title", {0.0f, 350.0f}, {840.0f, 130.0f}), kit, "Level complete!", 96.0f, Gold)
        .SetMaterialByName("Outline");
    AddText(Centred(content, "Subtitle", {0.0f, 220.0f}, {840.0f, 80.0f}), kit, "Your reward", 56.0f, Ink);
    ui::Text& money =
        AddText(Centred(content, "Money", {0.0f, 60.0f}, {840.0f, 170.0f}), kit, "", 130.0f, Ink);

    // Two buttons 380 wide at x -215 and 215 leave a gap of 50 and end at 405, inside the panel's
    // half width of 450.
    game::ScalableButton& collect =
        AddGameButton(content, kit, "Collect", {-215.0f, -300.0f}, {380.0f, 180.0f}, Blue, "Collect", 66.0f);
    game::ScalableButton& tripleButton =
        AddGameButton(content, kit, "CollectX3", {215.0f, -300.0f}, {380.0f, 180.0f}, Green, nullptr, 0.0f);
    engine::GameObject& triple = tripleButton.GetGameObject();
    AddText(Centred(triple, "Badge", {0.0f, 42.0f}, {360.0f, 76.0f}), kit, "x3", 66.0f)
        .SetMaterialByName("Outline");
    ui::Text& reward = AddText(Centred(triple, "Reward", {0.0f, -38.0f}, {360.0f, 76.0f}), kit, "", 56.0f);
    reward.SetMaterialByName("Outline");
    // Sits on the same object as the ScalableButton that AddGameButton made; the reward line
    // starts empty and is passed on for it to fill.
    game::CollectX3Button& x3 = triple.AddComponent<game::CollectX3Button>();
    x3.SetRewardText(&reward);

    // Hangs 300 units below the top edge of the screen and is added after the panel, so the
    // particles are drawn over it.
    engine::GameObject& confetti =
        AddRect(layer, "Confetti", {0.5f, 1.0f}, {0.5f, 1.0f}, Centre, {0.0f, -300.0f}, {10.0f, 10.0f})
            .GetGameObject();
    AddConfettiColour(confetti, "Pink", glm::vec4(0.95f, 0.40f, 0.60f, 1.0f), -250.0f);
    AddConfettiColour(confetti, "Yellow", Gold, 0.0f);
    AddConfettiColour(confetti, "Blue", glm::vec4(0.35f, 0.70f, 0.95f, 1.0f), 250.0f);
    // The bursts are set for time zero, so the emitters stay inactive until the win screen wants
    // them; left active, they would go off as soon as the scene runs.
    confetti.SetActive(false);

    game::WinScreen& win = layer.AddComponent<game::WinScreen>();
    win.SetShade(&shade);
    win.SetContent(&content);
    win.SetClose(&collect);
    win.SetMoney(&money);
    win.SetCollectX3(&x3);
    win.SetCoinPanel(&coins);
    win.SetConfetti(&confetti);
    return win;
}

// ---- Rate-us prompt and exit dialog

game::RateUsScreen& AddRateUs(engine::Scene& scene, const UiKit& kit, const engine::Sprite& fill)
{
    // There is no Content object in between: the dim and the panel are children of the layer that
    // also carries RateUsScreen, so switching the layer switches the component with them.
    engine::GameObject& layer = AddScreenCanvas(scene, "RateUs", RateUsSortOrder);
    engine::GameObject& panel = AddDialog(layer, kit, fill, {880.0f, 760.0f});
    AddText(Centred(panel, "Title", {0.0f, 250.0f}, {820.0f, 120.0f}), kit, "Enjoying Crumbleworks?", 64.0f,
            Ink);
    AddText(Centred(panel, "Text", {0.0f, 110.0f}, {820.0f, 140.0f}), kit,
            "Your stars help the crew\nfind more work!", 52.0f, Ink);
    game::ScalableButton& excellent =
        AddGameButton(panel, kit, "Excellent", {0.0f, -90.0f}, {560.0f, 160.0f}, Green, "Excellent!", 66.0f);
    game::ScalableButton& notVery =
        AddGameButton(panel, kit, "NotVery", {0.0f, -270.0f}, {560.0f, 130.0f}, Grey, "Not very", 56.0f);
    ui::RectTransform& closeRect =
        AddRect(panel, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, Centre, {-60.0f, -60.0f}, {100.0f, 100.0f});
    AddImage(closeRect, kit.Sprite("Cross"), Grey, true);
    game::ScalableButton& close = closeRect.GetGameObject().AddComponent<game::ScalableButton>();

    game::RateUsScreen& rateUs = layer.AddComponent<game::RateUsScreen>();
    // The three parameters take the same kind of pointer, so a swapped order would compile without
    // complaint: close, not very, excellent.
    rateUs.SetButtons(&close, &notVery, &excellent);
    return rateUs;
}

game::ExitScreen& AddExitDialog(engine::Scene& scene, const UiKit& kit, const engine::Sprite& fill)
{
    engine::GameObject& layer = AddScreenCanvas(scene, "ExitScreen", ExitSortOrder);
    // Sits between the layer and the dialog so that the dim and the panel can be hidden together
    // while ExitScreen, on the layer, stays active.
    engine::GameObject& content = AddFill(layer, "Content").GetGameObject();
    engine::GameObject& panel = AddDialog(content, kit, fill, {880.0f, 900.0f});
    AddText(Centred(panel, "Title", {0.0f, 320.0f}, {820.0f, 120.0f}), kit, "Leave the game?", 84.0f, Ink);
    AddText(Centred(panel, "Text", {0.0f, 190.0f}, {820.0f, 120.0f}), kit,
            "Your crew keeps earning\nwhile you are away", 44.0f, Ink);
    game::ScalableButton& exit =
        AddGameButton(panel, kit, "Exit", {-200.0f, 30.0f}, {340.0f, 160.0f}, Red, "Exit", 66.0f);
    game::ScalableButton& cancel =
        AddGameButton(panel, kit, "Cancel", {200.0f, 30.0f}, {340.0f, 160.0f}, Blue, "Cancel", 66.0f);
    game::ScalableButton& clear = AddGameButton(panel, kit, "ClearProgress", {0.0f, -300.0f},
                                                {520.0f, 120.0f}, Grey, "Clear progress", 52.0f);
    // Fills the gap between the button rows: it spans y -215 to -125, with Exit and Cancel ending
    // at -50 and Clear progress starting at -240.
    engine::GameObject& prompt = AddText(Centred(panel, "ClearPrompt", {0.0f, -170.0f}, {820.0f, 90.0f}), kit,
                                         "Tap again to erase all progress", 50.0f, Red)
                                     .GetGameObject();
    content.SetActive(false);

    game::ExitScreen& dialog = layer.AddComponent<game::ExitScreen>();
    dialog.SetContent(&content);
    dialog.SetButtons(&exit, &cancel, &clear);
    dialog.SetClearPrompt(&prompt);
    return dialog;
}

// Dark bars beside the portrait column, for landscape windows; they take the taps there.
void AddLetterbox(engine::Scene& scene, const engine::Sprite& fill)
{
    engine::GameObject& layer = AddScreenCanvas(scene, "Letterbox", LetterboxSortOrder);
    constexpr float BarWidth = 8000.0f;
    // The pivot is on the bar's inner edge, at x -540, so it grows outwards. Anchors at 0 and 1
    // with a height of 0 make it as tall as the screen. In a window no wider than the column, both
    // bars lie outside the view.
    AddImage(AddRect(layer, "Left", {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {-ColumnWidth * 0.5f, 0.0f},
                     {BarWidth, 0.0f}),
             fill, Night, true);
    AddImage(AddRect(layer, "Right", {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {ColumnWidth * 0.5f, 0.0f},
                     {BarWidth, 0.0f}),
             fill, Night, true);
}
} // namespace

// Creates the service objects even on a platform without audio: the AudioSystem then has no
// sources, and LoadIfThere gives it a storage of empty clips.
void AddDeviceServices(engine::Scene& scene, const std::filesystem::path& assetsDir)
{
    scene.CreateGameObject("MappingController").AddComponent<game::MappingController>();

    game::AudioSystem& audio = scene.CreateGameObject("AudioSystem").AddComponent<game::AudioSystem>();
    if (platform::IAudio* backend = game::Platform().Audio)
    {
        std::unique_ptr<platform::IAudioSource> music = backend->CreateSource();
        // Set while the source is still held here, as the next line moves it into the service.
        music->SetVolume(0.5f);
        audio.SetMusicSource(std::move(music));
        audio.SetMusicClip(LoadIfThere(assetsDir, "sounds/music.wav")); // the service starts it
        // The sounds get a source of their own, so the music's half volume does not apply to them.
        audio.SetSoundsSource(backend->CreateSource());
    }
    // The clips are told apart by position alone: click, win, lose, coin, unlock. A swap would
    // compile and play the wrong sound.
    audio.SetStorage(game::AudioClipsStorage(
        LoadIfThere(assetsDir, "sounds/click.wav"), LoadIfThere(assetsDir, "sounds/win.wav"),
        LoadIfThere(assetsDir, "sounds/lose.wav"), LoadIfThere(assetsDir, "sounds/coin.wav"),
        LoadIfThere(assetsDir, "sounds/unlock.wav")));

    scene.CreateGameObject("Vibrator").AddComponent<game::Vibrator>();
}

// Expects a HUD canvas that already has a CoinsPanel child. The returned Screens holds plain
// pointers to components in the scene and owns none of them.
Screens AddScreens(engine::Scene& scene, engine::GameObject& hudCanvas, const UiKit& kit,
                   game::CoinsPanel& coins, const std::vector<game::WorldData>& worlds,
                   const game::Content& content)
{
    const std::shared_ptr<const engine::SpriteAtlas> screens = BuildScreensAtlas(content);
    Screens result;
    engine::GameObject& top = AddHudColumn(AddScreenCanvas(scene, "HudTop", HudTopSortOrder));
    // Looked up before AddHudControls, which moves the counter to the top canvas, where this
    // search would no longer find it. In a build with NDEBUG the assert is gone, so the child has
    // to be there.
    engine::Transform* counter = hudCanvas.GetTransform().Find("CoinsPanel");
    assert(counter != nullptr && "the HUD canvas holds the coin counter");
    result.Hud = AddHudControls(AddHudColumn(hudCanvas), top, counter->GetGameObject(), kit, screens);
    result.Map = &AddMap(scene, kit, screens, worlds);
    // The HUD is built before the map, so the map button gets its target here and not in
    // AddHudControls.
    result.Hud.MapButton->SetMapScreen(result.Map);
    const engine::Sprite fill = screens->Find(FillSprite);
    result.Win = &AddWinScreen(scene, kit, fill, coins);
    result.RateUs = &AddRateUs(scene, kit, fill);
    result.Exit = &AddExitDialog(scene, kit, fill);
    AddLetterbox(scene, fill);

    // Links that cross from one builder to another are made here, once the objects on both ends
    // exist.
    result.Win->SetWorldProgress(result.Hud.Progress);
    result.Win->SetMapScreen(result.Map);
    result.Win->SetMapPanel(result.Hud.MapButton);
    result.Win->SetRateUs(result.RateUs);
    return result;
}

} // namespace app
