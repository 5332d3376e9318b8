/*
 * Checks which back action a press of the back key runs. Screens hand their actions to the
 * controller, the test feeds a key event into the shared input and steps frames, and each screen's
 * press counter shows whether it answered. The first tests use screens on no canvas, where the
 * order of registering decides; the last one adds canvases, where what is drawn comes first.
 */
#include "DeviceFixture.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/device/MappingController.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using game::MappingController;

// A screen with a back action of its own.
class Screen : public engine::Component
{
public:
    void Back() { ++Presses; }
    // Builds a new action on each call, so a test can unregister with a second one only because
    // actions bound to the same object and method compare equal.
    engine::Action Action() { return engine::Action::Bind(this, &Screen::Back); }
    int Presses = 0;
};

class MappingControllerTest : public device_test::DeviceFixture
{
protected:
    MappingControllerTest()
    {
        Mapping = &Main.CreateGameObject("MappingController").AddComponent<MappingController>();
        A = &Main.CreateGameObject("A").AddComponent<Screen>();
        B = &Main.CreateGameObject("B").AddComponent<Screen>();
        Finish();
        // One frame runs before any test body, so registering starts on a scene that has already
        // been stepped.
        Driver.Frames(1);
    }

    // The event is fed before the frame that handles it, so counters may be read as soon as this
    // returns.
    void Back()
    {
        PressBack();
        Driver.Frames(1);
    }

    MappingController* Mapping = nullptr;
    Screen* A = nullptr;
    Screen* B = nullptr;
};

TEST_F(MappingControllerTest, BackRunsTheTopActionOrNothing)
{
    EXPECT_EQ(Mapping->Count(), 1) << "the do-nothing action at the bottom";
    Back(); // nothing registered: harmless

    Mapping->RegisterBackMapping(A->Action());
    Mapping->RegisterBackMapping(B->Action());
    Back();
    EXPECT_EQ(A->Presses, 0);
    EXPECT_EQ(B->Presses, 1);

    Mapping->UnregisterBackMapping(B->Action()); // a fresh, equal action
    Back();
    // With B gone, A is on top again and takes the press.
    EXPECT_EQ(A->Presses, 1);
    EXPECT_EQ(B->Presses, 1);

    // Removal from the middle: A goes while B is on top of it.
    Mapping->RegisterBackMapping(B->Action());
    Mapping->UnregisterBackMapping(A->Action());
    Back();
    EXPECT_EQ(A->Presses, 1);
    EXPECT_EQ(B->Presses, 2);

    Mapping->UnregisterBackMapping(B->Action());
    Mapping->UnregisterBackMapping(B->Action()); // twice: harmless
    Back();
    // The presses that found a screen were B, A and B, which makes 3; the last press found only
    // the bottom action and added nothing.
    EXPECT_EQ(A->Presses + B->Presses, 3);
    EXPECT_EQ(Mapping->Count(), 1);
}

TEST_F(MappingControllerTest, RegisteringTwiceKeepsOneEntryInItsOldPlace)
{
    Mapping->RegisterBackMapping(A->Action());
    Mapping->RegisterBackMapping(B->Action());
    Mapping->RegisterBackMapping(A->Action()); // does not move A to the top
    // Three entries are the bottom action, A and B; a second copy of A would make four.
    EXPECT_EQ(Mapping->Count(), 3);
    Back();
    EXPECT_EQ(B->Presses, 1);
    EXPECT_EQ(A->Presses, 0);
    // One removal must be enough: a leftover copy of A would still be found by Contains.
    Mapping->UnregisterBackMapping(A->Action());
    EXPECT_FALSE(Mapping->Contains(A->Action()));
}

TEST_F(MappingControllerTest, HoldingTheKeyRunsTheActionOnceOnThePressFrame)
{
    Mapping->RegisterBackMapping(A->Action());
    PressBack();
    Driver.Frames(10); // the platform reports a key-down edge once, however long it is held
    EXPECT_EQ(A->Presses, 1);
}

TEST_F(MappingControllerTest, AnActionThatRegistersAnotherRunsAloneOnItsPress)
{
    int opened = 0;
    // The lambda holds a reference to the local counter, which outlives both presses below.
    Mapping->RegisterBackMapping(engine::Action(
        [this, &opened]
        {
            ++opened;
            Mapping->RegisterBackMapping(A->Action()); // a screen that opens on back
        }));
    Back();
    EXPECT_EQ(opened, 1);
    // A is on top by now, but the press that put it there must not run it as well.
    EXPECT_EQ(A->Presses, 0);
    Back();
    EXPECT_EQ(A->Presses, 1);
    EXPECT_EQ(opened, 1);
}

// Screens on canvases: whatever order they open in, the one drawn on top
// answers; a closed dialog's "open me" answers only when nothing is drawn.
TEST_F(MappingControllerTest, TheScreenDrawnOnTopAnswers)
{
    // Sort orders 1, 5 and 9 set the drawing order, so Dialog lies over High and High over Low.
    const auto canvas = [this](const char* name, int sortOrder) -> engine::GameObject&
    {
        engine::GameObject& object = Main.CreateGameObject(name);
        object.AddComponent<engine::ui::Canvas>().SortOrder = sortOrder;
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    };
    engine::GameObject& lowCanvas = canvas("Low", 1);
    engine::GameObject& highCanvas = canvas("High", 5);
    engine::GameObject& dialogCanvas = canvas("Dialog", 9);
    Screen* low = &lowCanvas.AddComponent<Screen>();
    Screen* high = &highCanvas.AddComponent<Screen>();
    // The child has no canvas of its own. It shares High's sort order and wins over its parent by
    // being drawn after it.
    Screen* highChild = &highCanvas.CreateChild("Child").AddComponent<Screen>();
    // An exit dialog: always registered, for its content, which is shown only while it is up.
    Screen* dialog = &dialogCanvas.AddComponent<Screen>();
    engine::GameObject& dialogContent = dialogCanvas.CreateChild("Content");
    dialogContent.SetActive(false);
    Screen* unDrawn = A; // on no canvas
    Driver.Frames(1);

    struct Row
    {
        const char* Name;
        std::vector<Screen*> Opened; // in this order
        Screen* Answers;
        // Changes what is shown before the row's actions are registered; empty when the row uses
        // the usual state.
        std::function<void()> Setup;
    };
    // In the first row low registers last and would win by order alone, yet high answers because 5
    // is drawn over 1. Order decides again only in the rows where no registered screen is drawn.
    const std::vector<Row> rows{
        {"opened under, drawn over", {high, low}, high, {}},
        {"opened over, drawn over", {low, high}, high, {}},
        {"a child over its parent", {highChild, high}, highChild, {}},
        {"the parent alone", {high}, high, {}},
        {"a closed dialog, then a screen", {dialog, low}, low, {}},
        {"a screen, then a closed dialog", {low, dialog}, low, {}},
        {"a closed dialog alone", {dialog}, dialog, {}},
        {"the dialog up, over all", {highChild, dialog, low}, dialog, [&] { dialogContent.SetActive(true); }},
        {"a drawn screen over a later one on no canvas", {low, unDrawn}, low, {}},
        {"a hidden canvas draws nothing", {low, high}, low, [&] { highCanvas.SetActive(false); }},
        {"nothing drawn: the one opened last", {unDrawn, B}, B, [&] { lowCanvas.SetActive(false); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.Name);
        if (row.Setup)
        {
            row.Setup();
        }
        for (Screen* screen : row.Opened)
        {
            // The dialog's own object stays active while it is closed, so it passes its content as
            // the object that tells whether it is drawn.
            Mapping->RegisterBackMapping(screen->Action(), screen == dialog ? &dialogContent : nullptr);
        }
        Back();
        for (Screen* screen : {low, high, highChild, dialog, unDrawn, B})
        {
            // Every screen is checked, so a press that runs two actions fails as surely as one
            // that runs the wrong one.
            EXPECT_EQ(screen->Presses, screen == row.Answers ? 1 : 0) << screen->GetGameObject().Name();
            // The screens are shared by all rows, so counters go back to zero for the next one.
            screen->Presses = 0;
        }
        for (Screen* screen : row.Opened)
        {
            Mapping->UnregisterBackMapping(screen->Action());
        }
        // Undoes whatever Setup changed, whichever row it was, so that rows do not depend on each
        // other.
        dialogContent.SetActive(false);
        highCanvas.SetActive(true);
        lowCanvas.SetActive(true);
    }
    EXPECT_EQ(Mapping->Count(), 1);
}

} // namespace
