#include "DeviceFixture.h"

#include "engine/object/GameObject.h"
#include "game/device/MappingController.h"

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
        Driver.Frames(1);
    }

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
    EXPECT_EQ(Mapping->Stack().Count(), 1) << "the do-nothing action at the bottom";
    Back(); // nothing registered: harmless

    Mapping->RegisterBackMapping(A->Action());
    Mapping->RegisterBackMapping(B->Action());
    Back();
    EXPECT_EQ(A->Presses, 0);
    EXPECT_EQ(B->Presses, 1);

    Mapping->UnregisterBackMapping(B->Action()); // a fresh, equal action
    Back();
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
    EXPECT_EQ(A->Presses + B->Presses, 3);
    EXPECT_EQ(Mapping->Stack().Count(), 1);
}

TEST_F(MappingControllerTest, RegisteringTwiceKeepsOneEntryInItsOldPlace)
{
    Mapping->RegisterBackMapping(A->Action());
    Mapping->RegisterBackMapping(B->Action());
    Mapping->RegisterBackMapping(A->Action()); // does not move A to the top
    EXPECT_EQ(Mapping->Stack().Count(), 3);
    Back();
    EXPECT_EQ(B->Presses, 1);
    EXPECT_EQ(A->Presses, 0);
    Mapping->UnregisterBackMapping(A->Action());
    EXPECT_FALSE(Mapping->Stack().Contains(A->Action()));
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
    Mapping->RegisterBackMapping(engine::Action(
        [this, &opened]
        {
            ++opened;
            Mapping->RegisterBackMapping(A->Action()); // a screen that opens on back
        }));
    Back();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(A->Presses, 0);
    Back();
    EXPECT_EQ(A->Presses, 1);
    EXPECT_EQ(opened, 1);
}

} // namespace
