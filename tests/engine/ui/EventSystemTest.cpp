/*
 * Sends pointer events through a headless engine to buttons, canvases, groups and a scroll view,
 * and checks which element is hit, which state a button takes and whether it clicks. A button
 * subclass logs what the event system makes it do; the fixture puts it on an image, which is what
 * a raycast finds. The input and group tests run frames after a step, since input and group
 * changes are taken up during a frame. The raycast tests ask EventSystem directly after a change,
 * usually with no frame in between, so a stale remembered list shows at once.
 */
#include "UiTestScene.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"

#include <vector>

namespace engine::ui::test
{
namespace
{

// Records the states its transition is asked for, and the instant clears.
class RecordingButton : public Button
{
public:
    // In call order, including the Normal that OnEnable asks for, so a test that compares the
    // whole list clears it first.
    std::vector<SelectionState> States;
    int Clears = 0;
    int Clicks = 0;

protected:
    void Awake() override
    {
        Button::Awake();
        OnClick.Subscribe([this] { ++Clicks; });
    }
    void DoStateTransition(SelectionState state, bool instant) override
    {
        Button::DoStateTransition(state, instant);
        States.push_back(state);
    }
    void InstantClearState() override
    {
        Button::InstantClearState();
        ++Clears;
    }
};

// Positions given to AddButton count upwards from the parent's centre, while screen points count
// downwards from the top: a button at y 300 is centred on screen y 960 - 300 = 660.
class EventSystemTest : public UiTestScene
{
protected:
    // The image gives the button its area and catches the taps. Anchors are fixed at the parent's
    // centre; a caller that needs others sets them afterwards, as the scroll test does.
    RecordingButton& AddButton(GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size)
    {
        Image& image = AddImage(parent, std::move(name), {0.5f, 0.5f}, position, size);
        return image.GetGameObject().AddComponent<RecordingButton>();
    }
    static glm::vec2 ScreenCentre() { return {540.0f, 960.0f}; }
};

TEST_F(EventSystemTest, PressReleaseClickPassesThroughTheSelectionStates)
{
    // Covers x 390 to 690 and y 885 to 1035 on the screen.
    RecordingButton& button = AddButton(CanvasObject, "Play", {0.0f, 0.0f}, {300.0f, 150.0f});
    Finish();
    Driver.Frames(1);
    button.States.clear();

    Send(platform::InputEventType::PointerDown, ScreenCentre());
    Driver.Frames(1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(button.Clicks, 0); // a click needs the release

    // A move of 5 px that stays on the button must neither cancel the click nor add a transition.
    Send(platform::InputEventType::PointerMove, ScreenCentre() + glm::vec2(5.0f, 0.0f));
    Driver.Frames(1);
    Send(platform::InputEventType::PointerUp, ScreenCentre() + glm::vec2(5.0f, 0.0f));
    Driver.Frames(1);
    EXPECT_EQ(button.Clicks, 1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Selected);
    EXPECT_EQ(button.States,
              (std::vector<SelectionState>{SelectionState::Pressed, SelectionState::Selected}));

    // Down on the button, up outside it: no click; the button lets go.
    Send(platform::InputEventType::PointerDown, ScreenCentre());
    Driver.Frames(1);
    // y 100 is far above the button's top edge at 885. The state falls back to Selected, not
    // Normal, because the click before left the button selected.
    Send(platform::InputEventType::PointerMove, {540.0f, 100.0f});
    Driver.Frames(1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Selected); // held, but the finger is off it
    Send(platform::InputEventType::PointerUp, {540.0f, 100.0f});
    Driver.Frames(1);
    EXPECT_EQ(button.Clicks, 1);

    // A cancelled touch never clicks.
    Send(platform::InputEventType::PointerDown, ScreenCentre());
    Driver.Frames(1);
    Send(platform::InputEventType::PointerCancel, ScreenCentre());
    Driver.Frames(1);
    EXPECT_EQ(button.Clicks, 1);

    // A tap elsewhere clears the selection; deactivating clears at once.
    Tap({100.0f, 100.0f});
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal);
    const int clears = button.Clears;
    button.GetGameObject().SetActive(false);
    EXPECT_EQ(button.Clears, clears + 1);
}

// Both events are queued before a frame runs. The press must still show as a Pressed transition,
// although the release is already waiting behind it.
TEST_F(EventSystemTest, QuickTapWithinOneFrameStillClicks)
{
    RecordingButton& button = AddButton(CanvasObject, "Play", {0.0f, 0.0f}, {300.0f, 150.0f});
    Finish();
    Send(platform::InputEventType::PointerDown, ScreenCentre());
    Send(platform::InputEventType::PointerUp, ScreenCentre());
    Driver.Frames(2);
    EXPECT_EQ(button.Clicks, 1);
    EXPECT_EQ(button.States.front(), SelectionState::Normal); // OnEnable
    EXPECT_NE(std::find(button.States.begin(), button.States.end(), SelectionState::Pressed),
              button.States.end());
}

TEST_F(EventSystemTest, TopMostTapCatcherWinsAcrossCanvasesAndSiblings)
{
    // On the screen, Below covers x 140 to 940 and y 560 to 1360, Above x 440 to 640 and y 860 to
    // 1060, so the centre lies in both.
    RecordingButton& below = AddButton(CanvasObject, "Below", {0.0f, 0.0f}, {800.0f, 800.0f});
    RecordingButton& above =
        AddButton(CanvasObject, "Above", {0.0f, 0.0f}, {200.0f, 200.0f}); // later sibling
    // A transparent label on top that does not catch taps.
    AddImage(CanvasObject, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 1000.0f}).SetRaycastTarget(false);

    // A second canvas, drawn over the first one by its sort order.
    GameObject& overlayObject = Main.CreateGameObject("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    overlayObject.AddComponent<RectTransform>();
    overlay.SortOrder = 5;
    RecordingButton& popup = AddButton(overlayObject, "Popup", {0.0f, 300.0f}, {200.0f, 200.0f});
    Finish();

    Tap(ScreenCentre());
    EXPECT_EQ(above.Clicks, 1);
    EXPECT_EQ(below.Clicks, 0);
    // x 690 is past Above's right edge at 640 but within Below's at 940.
    Tap(ScreenCentre() + glm::vec2(150.0f, 0.0f)); // only the big one is there
    EXPECT_EQ(below.Clicks, 1);

    Tap(ScreenCentre() + glm::vec2(0.0f, -300.0f)); // over "Below" too, but the overlay is on top
    EXPECT_EQ(popup.Clicks, 1);
    EXPECT_EQ(below.Clicks, 1);
    // SortOrder is a plain field, so no setter announces the change; the next tap has to go by the
    // new value. That tap, at y 700, is still inside both buttons.
    overlay.SortOrder = -1; // now under the first canvas
    Tap(ScreenCentre() + glm::vec2(0.0f, -260.0f));
    EXPECT_EQ(below.Clicks, 2);
    EXPECT_EQ(popup.Clicks, 1);
}

TEST_F(EventSystemTest, UiGroupsBlockTapsAndInteraction)
{
    RecordingButton& back = AddButton(CanvasObject, "Back", {0.0f, 0.0f}, {400.0f, 400.0f});
    // A full-screen splash with a tap-catching image inside a group.
    RectTransform& splash = AddRect(CanvasObject, "Splash", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    splash.StretchToParent();
    UIGroup& group = splash.GetGameObject().AddComponent<UIGroup>();
    splash.GetGameObject().AddComponent<Image>();
    Finish();

    Tap(ScreenCentre());
    EXPECT_EQ(back.Clicks, 0); // the splash swallows it
    group.SetBlocksRaycasts(false);
    Tap(ScreenCentre());
    EXPECT_EQ(back.Clicks, 1); // taps pass through

    // A group that is not interactable disables the buttons inside, which still catch taps.
    UIGroup& panel = CanvasObject.AddComponent<UIGroup>();
    panel.SetInteractable(false);
    Driver.Frames(1);
    EXPECT_EQ(back.CurrentState(), SelectionState::Disabled);
    Tap(ScreenCentre());
    EXPECT_EQ(back.Clicks, 1);
    panel.SetInteractable(true);
    back.SetInteractable(false);
    EXPECT_EQ(back.CurrentState(), SelectionState::Disabled);
    Tap(ScreenCentre());
    EXPECT_EQ(back.Clicks, 1);

    // A group that ignores its parents is not held back by them.
    back.SetInteractable(true);
    panel.SetInteractable(false);
    // Interactable by default, so with the parents ignored nothing above can disable the button:
    // the canvas group stays off and the tap still clicks.
    UIGroup& own = back.GetGameObject().AddComponent<UIGroup>();
    own.SetIgnoreParentGroups(true);
    Tap(ScreenCentre());
    EXPECT_EQ(back.Clicks, 2);
}

// The groups above a button count from the frame they arrive, however they
// arrive or leave: added, destroyed, copied along with a tree, or the button
// moved under or out of them.
TEST_F(EventSystemTest, GroupsCountAsSoonAsTheyComeGoOrTheButtonMoves)
{
    RecordingButton& button = AddButton(CanvasObject, "Button", {0.0f, 0.0f}, {400.0f, 400.0f});
    RectTransform& off = AddRect(CanvasObject, "Off", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    // Off starts out beside the button, not above it, so its group has no say over the button
    // until the move further down.
    off.GetGameObject().AddComponent<UIGroup>().SetInteractable(false);
    Finish();
    Driver.Frames(1);
    ASSERT_EQ(button.CurrentState(), SelectionState::Normal);

    UIGroup& added = button.GetGameObject().AddComponent<UIGroup>();
    added.SetInteractable(false);
    Driver.Frames(1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled) << "added";
    Engine.DestroyImmediate(added);
    Driver.Frames(1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal) << "destroyed at once";
    UIGroup& later = button.GetGameObject().AddComponent<UIGroup>();
    later.SetInteractable(false);
    Driver.Frames(1);
    Engine.Destroy(later);
    // One frame for the group to go at its end, a second for the button to notice.
    Driver.Frames(2);
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal) << "destroyed at the end of a frame";

    button.GetTransform().SetParent(&off.GetTransform());
    Driver.Frames(1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled) << "moved under a group";
    // Copied while held back by Off's group: the copy has to work out its state from its new
    // parents, not keep the one it was copied in.
    auto& copy = Engine.Instantiate(button, &CanvasObject.GetTransform());
    Driver.Frames(1);
    EXPECT_EQ(copy.CurrentState(), SelectionState::Normal) << "its copy sits outside the group";
    auto& copyOfGroup = Engine.Instantiate(off.GetGameObject(), &CanvasObject.GetTransform());
    Driver.Frames(1);
    const Button* inCopy = copyOfGroup.GetComponentInChildren<Button>();
    ASSERT_NE(inCopy, nullptr);
    EXPECT_EQ(inCopy->CurrentState(), SelectionState::Disabled)
        << "a copied group holds back the copied button";
    button.GetTransform().SetParent(&CanvasObject.GetTransform());
    Driver.Frames(1);
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal) << "moved out again";
}

// A button looks at its groups again only when something they read changed:
// each of these changes must still show on the next frame.
TEST_F(EventSystemTest, GroupChangesReachTheButtonOnTheNextFrame)
{
    RectTransform& panel = AddRect(CanvasObject, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 800.0f});
    RectTransform& row = AddRect(panel.GetGameObject(), "Row", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 600.0f});
    RecordingButton& button = AddButton(row.GetGameObject(), "Button", {0.0f, 0.0f}, {400.0f, 400.0f});
    UIGroup& outer = panel.GetGameObject().AddComponent<UIGroup>();
    Finish();
    Driver.Frames(1);
    ASSERT_EQ(button.CurrentState(), SelectionState::Normal);

    // Exactly one frame per change: a button that needs longer to notice fails here.
    const auto expect = [&](SelectionState state, const char* what)
    {
        Driver.Frames(1);
        EXPECT_EQ(button.CurrentState(), state) << what;
    };
    outer.SetInteractable(false);
    expect(SelectionState::Disabled, "a group two levels up turned off");
    // The group keeps its non-interactable setting while disabled, but a disabled group does not
    // count; enabling it brings the setting back into force.
    outer.SetEnabled(false);
    expect(SelectionState::Normal, "that group disabled");
    outer.SetEnabled(true);
    expect(SelectionState::Disabled, "and enabled again");
    // Interactable itself, this group only cuts the chain: while it ignores its parents, the outer
    // group no longer counts for the button.
    UIGroup& inner = row.GetGameObject().AddComponent<UIGroup>();
    inner.SetIgnoreParentGroups(true);
    expect(SelectionState::Normal, "a group in between ignores its parents");
    inner.SetIgnoreParentGroups(false);
    expect(SelectionState::Disabled, "and stops ignoring them");
    Driver.Frames(3);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled) << "nothing changed meanwhile";
    outer.SetInteractable(true);
    expect(SelectionState::Normal, "the outer group on again");
    // Takes Row, the button and both groups along, so none of those references may be used after
    // this. The frame that follows must run without the destroyed button.
    Engine.DestroyImmediate(panel.GetGameObject());
    Driver.Frames(1); // the button went along with its parents
}

// The event system remembers the root canvases; each change of them counts at once.
TEST_F(EventSystemTest, CanvasesCountAsSoonAsTheyComeGoOrMove)
{
    AddImage(CanvasObject, "Back", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    Finish();
    const auto topmost = [&]() -> std::string
    {
        // No frame runs between the changes and this call, so each change has to count by the very
        // next raycast.
        const RaycastHit hit = EventSystem::RaycastTopmost(ScreenCentre());
        return hit.Element != nullptr ? hit.Element->GetGameObject().Name() : std::string("-");
    };
    ASSERT_EQ(topmost(), "Back");

    const auto addCanvas = [&](std::string name, GameObject* parent) -> GameObject&
    {
        GameObject& object = parent != nullptr ? parent->CreateChild(name) : Main.CreateGameObject(name);
        object.AddComponent<Canvas>();
        object.AddComponent<RectTransform>();
        AddImage(object, name + " image", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
        return object;
    };
    GameObject& first = addCanvas("First", nullptr);
    EXPECT_EQ(topmost(), "First image") << "a canvas added after the last raycast";
    GameObject& second = addCanvas("Second", nullptr);
    EXPECT_EQ(topmost(), "Second image") << "the later root of the same order is on top";
    // No canvas is added or removed here, only the order among the roots changes, and the
    // remembered order must follow.
    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(topmost(), "First image") << "moved above by its sibling order";
    first.SetActive(false);
    EXPECT_EQ(topmost(), "Second image") << "deactivated";
    first.SetActive(true);
    first.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(topmost(), "Second image") << "disabled";
    first.GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(topmost(), "First image");

    // Under another canvas, it is part of that one: drawn in its place, not on top.
    first.GetTransform().SetParent(&CanvasObject.GetTransform(), false);
    // Inside the canvas the order is now First, Back, so First is under Back too; Second wins as a
    // separate root drawn later.
    first.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(topmost(), "Second image") << "moved under the first canvas";
    second.GetTransform().SetParent(&CanvasObject.GetTransform(), false);
    EXPECT_EQ(topmost(), "Second image") << "both inside it: the later sibling";
    first.GetTransform().SetAsLastSibling();
    EXPECT_EQ(topmost(), "First image") << "sibling order inside a canvas";
    first.GetTransform().SetParent(nullptr, false);
    second.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(topmost(), "Second image") << "roots again, in the order they came back";

    // Second's image is still there, but with no canvas above it, it can no longer be hit.
    Engine.DestroyImmediate(*second.GetComponent<Canvas>());
    EXPECT_EQ(topmost(), "First image") << "a canvas destroyed, its object kept";
    // A copy without a parent becomes a root of its own, after First. The new names let the check
    // tell its image from the original's.
    GameObject& copy = Engine.Instantiate(first);
    copy.SetName("Copy");
    copy.GetTransform().GetChild(0).GetGameObject().SetName("Copy image");
    EXPECT_EQ(topmost(), "Copy image") << "a copied canvas";
    Engine.DestroyImmediate(copy);
    Engine.DestroyImmediate(first);
    EXPECT_EQ(topmost(), "Back") << "destroyed with their objects";

    // Sort order 1 puts this canvas above the others, so the answer "Back" before FinishBuilding
    // means that the unfinished scene is left out, not that its canvas lost.
    Scene& popup = Engine.Scenes().CreateScene("Popup");
    GameObject& popupCanvas = popup.CreateGameObject("Popup");
    popupCanvas.AddComponent<Canvas>().SortOrder = 1;
    popupCanvas.AddComponent<RectTransform>();
    AddImage(popupCanvas, "Popup image", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    EXPECT_EQ(topmost(), "Back") << "a scene still being built";
    Engine.Scenes().FinishBuilding(popup);
    EXPECT_EQ(topmost(), "Popup image") << "loaded";
    Engine.Scenes().Unload(popup);
    EXPECT_EQ(topmost(), "Back") << "unloaded";
}

// Each canvas remembers its elements; each change of them counts at once.
TEST_F(EventSystemTest, ElementsCountAsSoonAsTheyComeGoOrMove)
{
    RectTransform& panel = AddRect(CanvasObject, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 600.0f});
    AddImage(panel.GetGameObject(), "Back", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    Finish();
    const auto topmost = [&]() -> std::string
    {
        const RaycastHit hit = EventSystem::RaycastTopmost(ScreenCentre());
        return hit.Element != nullptr ? hit.Element->GetGameObject().Name() : std::string("-");
    };
    ASSERT_EQ(topmost(), "Back");

    Image& image = AddImage(panel.GetGameObject(), "Front", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    GameObject& front = image.GetGameObject();
    EXPECT_EQ(topmost(), "Front") << "added after the last raycast";
    front.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(topmost(), "Back") << "moved below by its sibling order";
    // The canvas now holds Panel, then Front. The panel's whole subtree is drawn before its next
    // sibling, so Front is over Back even though Back lies deeper.
    front.GetTransform().SetParent(&CanvasObject.GetTransform(), false);
    EXPECT_EQ(topmost(), "Front") << "moved out, after the panel";
    Engine.DestroyImmediate(image);
    EXPECT_EQ(topmost(), "Back") << "its image destroyed, the object kept";
    Text& label = front.AddComponent<Text>();
    EXPECT_EQ(topmost(), "Front") << "a text added to the same object";
    label.SetEnabled(false);
    EXPECT_EQ(topmost(), "Back") << "disabled";
    label.SetEnabled(true);
    front.SetActive(false);
    EXPECT_EQ(topmost(), "Back") << "deactivated";
    front.SetActive(true);

    // Into another canvas and back.
    GameObject& low = Main.CreateGameObject("Low");
    low.AddComponent<Canvas>().SortOrder = -1;
    low.AddComponent<RectTransform>();
    front.GetTransform().SetParent(&low.GetTransform(), false);
    EXPECT_EQ(topmost(), "Back") << "now on a canvas below";
    // Low now holds Front, then the copied panel with its own Back, which is renamed so that the
    // two can be told apart.
    GameObject& copy = Engine.Instantiate(panel.GetGameObject(), &low.GetTransform());
    copy.GetTransform().GetChild(0).GetGameObject().SetName("Copied back");
    EXPECT_EQ(topmost(), "Back") << "a copy on the lower canvas";
    // Raising Low from -1 to 1 puts both its elements over the main canvas; the copied panel, as
    // the later sibling, wins over Front.
    low.GetComponent<Canvas>()->SortOrder = 1;
    EXPECT_EQ(topmost(), "Copied back") << "the lower canvas raised; its last element on top";
    Engine.DestroyImmediate(copy);
    EXPECT_EQ(topmost(), "Front") << "the copy destroyed";
    Engine.Destroy(front);
    Driver.Frames(1);
    EXPECT_EQ(topmost(), "Back") << "destroyed at the end of a frame";
}

// A raycast works each parent out once for all its elements; what it finds
// must follow every change of the layout, and agree with asking each element.
TEST_F(EventSystemTest, RaycastsFollowLayoutChangesAndAgreeWithEachElement)
{
    RectTransform& panel = AddRect(CanvasObject, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 600.0f});
    panel.GetTransform().SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0.0f, 0.0f, 1.0f)));
    panel.GetTransform().SetLocalScale(glm::vec3(1.2f, 0.9f, 1.0f));
    // Stretched over the panel, so it follows the panel's size.
    RectTransform& fill = AddRect(panel.GetGameObject(), "Fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The lower half of the panel: with no size of its own, the fill is 600 by 300 units, from y
    // -300 to 0 about the panel's centre.
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    fill.GetGameObject().AddComponent<Image>();
    Image& corner =
        AddImage(panel.GetGameObject(), "Corner", {1.0f, 1.0f}, {-50.0f, -50.0f}, {100.0f, 100.0f});
    Finish();
    const auto topmost = [&](glm::vec2 screen) -> std::string
    {
        const RaycastHit hit = EventSystem::RaycastTopmost(screen);
        return hit.Element != nullptr ? hit.Element->GetGameObject().Name() : std::string("-");
    };
    const auto agreeEverywhere = [&](const char* what)
    {
        // 25 by 25 points, 37 and 41 px apart. Corner is asked first because it is the later
        // sibling and so on top where the two overlap.
        for (float x = 100.0f; x < 1000.0f; x += 37.0f)
        {
            for (float y = 500.0f; y < 1500.0f; y += 41.0f)
            {
                const glm::vec2 p(x, y);
                const std::string expected = corner.GetRectTransform()->ContainsScreenPoint(p) ? "Corner"
                                             : fill.ContainsScreenPoint(p)                     ? "Fill"
                                                                                               : "-";
                // ASSERT leaves the lambda, not the test, so a mismatch is reported once per call
                // instead of for each point.
                ASSERT_EQ(topmost(p), expected) << what << " at " << x << ", " << y;
            }
        }
    };
    agreeEverywhere("at first");
    // 200 units below the centre is about y -212 in the panel's own axes (200 x cos 0.3 / 0.9),
    // inside the fill's -300 to 0.
    const glm::vec2 low = ScreenCentre() + glm::vec2(0.0f, 200.0f); // below the middle: in the fill
    ASSERT_EQ(topmost(low), "Fill");

    // The fill now spans y 60 to 300, so the same point misses it.
    fill.SetAnchors({0.0f, 0.6f}, {1.0f, 1.0f});
    EXPECT_EQ(topmost(low), "-") << "anchors moved the fill up";
    agreeEverywhere("new anchors");
    // At height 1400 the fill spans y 140 to 700. The point 300 above the centre lies at about y
    // 318 in the panel's axes: outside the old fill, which ended at 300, and inside the new one.
    // The fill's own values are untouched, so the change has to come down from the parent.
    panel.SetSizeDelta({600.0f, 1400.0f});
    EXPECT_EQ(topmost(ScreenCentre() + glm::vec2(0.0f, -300.0f)), "Fill") << "the panel grew";
    agreeEverywhere("new size");
    panel.SetAnchoredPosition({0.0f, -700.0f});
    agreeEverywhere("new position");
    corner.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.0f)); // moved from outside the layout
    // The midpoint of two opposite corners is the panel's centre, whatever its rotation, and that
    // is where the corner image was just put.
    EXPECT_EQ(topmost(panel.GetComponent<RectTransform>()->ScreenCorners()[0] * 0.5f +
                      panel.GetComponent<RectTransform>()->ScreenCorners()[2] * 0.5f),
              "Corner")
        << "a move of the Transform is taken over";
    agreeEverywhere("corner moved");
}

// The content moves with the finger, so the item stays under it until the release; even so no
// click may come, since the drag has taken the press away.
TEST_F(EventSystemTest, DragOverAButtonScrollsInsteadOfClicking)
{
    RectTransform& view = AddRect(CanvasObject, "Scroll", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 800.0f});
    view.GetGameObject().AddComponent<Image>();
    ScrollView& scroll = view.GetGameObject().AddComponent<ScrollView>();
    RectTransform& content =
        AddRect(view.GetGameObject(), "Content", {0.5f, 1.0f}, {0.0f, 0.0f}, {800.0f, 3000.0f});
    content.SetPivot({0.5f, 1.0f});
    scroll.Content = &content;
    scroll.Horizontal = false;
    RecordingButton& item = AddButton(content.GetGameObject(), "Item", {0.0f, -200.0f}, {300.0f, 150.0f});
    // Measures the item's -200 from the content's top. From the centre, as AddButton sets it, the
    // item would lie 1700 units down, out of the view.
    item.GetComponent<RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    Finish();
    Driver.Frames(1);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f); // top

    const glm::vec2 start = ScreenCentre() + glm::vec2(0.0f, -200.0f);
    ASSERT_TRUE(item.GetComponent<RectTransform>()->ContainsScreenPoint(start));
    Send(platform::InputEventType::PointerDown, start);
    Driver.Frames(1);
    EXPECT_EQ(item.CurrentState(), SelectionState::Pressed);
    // Ten steps of 30 px, a frame each, so the content follows gradually and still has speed for
    // the inertia after the release.
    for (int i = 1; i <= 10; ++i)
    {
        Send(platform::InputEventType::PointerMove, start + glm::vec2(0.0f, -30.0f * float(i)));
        Driver.Frames(1);
    }
    EXPECT_NE(item.CurrentState(), SelectionState::Pressed);  // the drag took over
    EXPECT_NEAR(content.AnchoredPosition().y, 300.0f, 0.01f); // finger up 300 px => content up 300 units
    Send(platform::InputEventType::PointerUp, start + glm::vec2(0.0f, -300.0f));
    Driver.Frames(1);
    EXPECT_EQ(item.Clicks, 0);

    // Inertia carries it on, slowing down, and stops.
    const float released = content.AnchoredPosition().y;
    Driver.Frames(5);
    EXPECT_GT(content.AnchoredPosition().y, released);
    Driver.Advance(5.0);
    // Compared exactly: the velocity must end at zero, not just become small.
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));
    // Content of 3000 in a view of 800 can scroll 2200 units.
    EXPECT_LE(content.AnchoredPosition().y, 2200.0f); // clamped at the bottom edge
}

} // namespace
} // namespace engine::ui::test
