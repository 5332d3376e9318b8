/*
 * Builds the VIP figure, its bag, a tap canvas and a money effect, then hands them to a
 * VIPBonusController on the figure's root. The bag hangs from the hands and the canvas from the
 * root, so both move with the figure, while the effect stays at the truck. The controller comes
 * last, once the pieces it is given exist, and the truck is looked up by name among the scene's
 * root objects.
 */
#include "app/scene/VipCharacter.h"

#include "app/scene/Palette.h"
#include "app/scene/WorldProps.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FaceCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bonuses/VIPBonusController.h"
#include "game/crew/WorkerLooks.h"
#include "game/crew/WorkerTemplate.h"
#include "game/ui/ScalableButton.h"

namespace app
{

namespace
{
namespace ui = engine::ui;

using palette::Gold;
using palette::SackColor;
// The canvas is a child of the figure, so the root's scale multiplies this one; before that, 260 x
// 340 units come to 1.3 x 1.7.
constexpr float CanvasScale = 0.005f;           // world units per canvas unit
constexpr glm::vec2 CanvasSize{260.0f, 340.0f}; // about 1.6 x 2 world units, from the feet up
constexpr glm::vec2 CoinSize{110.0f, 110.0f};
// Half the coin's height: with the pivot at its centre, the coin's top edge meets the canvas's
// top.
constexpr float CoinY = -55.0f; // from the canvas's top

// Groups the sack and its knot under one object, so that the controller can handle both through a
// single pointer.
engine::GameObject& AddBag(engine::GameObject& hands)
{
    engine::GameObject& bag = hands.CreateChild("Bag");
    bag.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.05f});
    engine::GameObject& sack = bag.CreateChild("Sack");
    sack.GetTransform().SetLocalScale({0.2f, 0.18f, 0.16f});
    sack.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere, SackColor);
    engine::GameObject& knot = bag.CreateChild("Knot");
    knot.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    knot.GetTransform().SetLocalScale({0.07f, 0.04f, 0.07f});
    knot.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, Gold);
    return bag;
}
} // namespace

game::VIPBonusController& AddVipCharacter(engine::Scene& scene, const UiKit& kit, game::CoinsPanel& coins)
{
    const game::WorkerParts figure = game::BuildWorkerParts(scene, game::VipLook());
    engine::GameObject& root = figure.Root;
    root.GetTransform().SetPosition({game::VIPBonusController::AwayX, 0.0f, VipLine});
    engine::GameObject& bag = AddBag(figure.Hands);

    engine::GameObject& canvasObject = root.CreateChild("TapCanvas");
    canvasObject.GetTransform().SetLocalScale(glm::vec3(CanvasScale));
    ui::Canvas& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvas.Mode = ui::CanvasMode::WorldSpace;
    ui::RectTransform& canvasRect = canvasObject.AddComponent<ui::RectTransform>();
    // The bottom-middle pivot puts the canvas's lower edge at the figure's origin, so it extends
    // upwards from there.
    canvasRect.SetPivot({0.5f, 0.0f});
    canvasRect.SetSizeDelta(CanvasSize);
    canvasObject.AddComponent<ui::FaceCamera>(); // square to the camera whichever way the VIP faces

    // The whole figure catches the tap; the coin above its head says so.
    ui::RectTransform& buttonRect = AddFill(canvasObject, "Button");
    // Alpha 0 keeps the image unseen while it still serves as the button's tap area.
    AddImage(buttonRect, kit.Sprite("White"), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), true);
    ui::Button& button = buttonRect.GetGameObject().AddComponent<game::ScalableButton>();
    AddImage(AddRect(buttonRect.GetGameObject(), "Coin", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f},
                     {0.0f, CoinY}, CoinSize),
             kit.Sprite("Coin"), glm::vec4(1.0f));

    // A sibling of the button, not a child, so either can be shown without the other. It shares
    // the coin's centre and is 160 units wide against 110, leaving 25 around the coin on each
    // side.
    ui::RectTransform& countdown = AddRect(canvasObject, "Countdown", {0.5f, 1.0f}, {0.5f, 1.0f},
                                           {0.5f, 0.5f}, {0.0f, CoinY}, CoinSize + glm::vec2(50.0f));
    AddImage(countdown, kit.Sprite("Ring"), glm::vec4(0.0f, 0.0f, 0.0f, 0.4f));
    ui::Image& fill = AddImage(AddFill(countdown.GetGameObject(), "Fill"), kit.Sprite("Ring"), Gold);
    // Set after AddImage, which may have chosen another type from the sprite's borders.
    fill.SetType(ui::ImageType::Filled);
    fill.SetFillMethod(ui::FillMethod::Radial360);
    fill.SetFillOrigin(2); // from the top
    // The fill is a child of this object, so one switch hides the dim ring and the gold one
    // together.
    countdown.GetGameObject().SetActive(false);

    engine::ParticleSystem& money =
        AddEffect(scene, "VipMoneyFX", TruckPosition + glm::vec3(0.0f, 0.8f, 0.0f), Gold);
    money.Bursts = {{0.0f, 40}};

    auto& vip = root.AddComponent<game::VIPBonusController>();
    vip.SetAnimator(&figure.Animator);
    vip.SetBag(&bag);
    vip.SetTruck(scene.FindRoot("Truck"));
    vip.SetMoneyGatheringFX(&money);
    vip.SetFill(&fill);
    vip.SetFillBack(&countdown.GetGameObject());
    vip.SetButton(&button);
    vip.SetCoinsPanel(&coins);
    return vip;
}

} // namespace app
