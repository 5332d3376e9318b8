/*
 * Drives the settings menu through fed input, with the scene and test platform taken from the
 * shared fixture. The tests start the game, tap or press back, and then compare several views of
 * one state: the services, the sprites on the switches and the stored preferences. Back presses
 * also reach the exit dialog, so the order in which open windows take the key is checked here.
 */
#include "ScreensFixture.h"

namespace
{

using game::AudioSystem;
using game::Settings;

class SettingsTest : public screens_test::ScreensFixture
{
protected:
    // The frame after the feed gives the game a turn to handle the key before the caller checks
    // anything.
    void Back()
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::BackKeyDown});
        Driver.Frames(1);
    }
    bool Animated() const { return MenuAnimator->GetBool(Settings::ShowID); }
};

TEST_F(SettingsTest, TheBackKeyClosesTheMenuFirstThenTogglesTheExitDialog)
{
    StartAndPlay();
    Back();
    EXPECT_TRUE(ExitContent->ActiveSelf()) << "nothing else open: the exit dialog";
    Back();
    EXPECT_FALSE(ExitContent->ActiveSelf());

    Tap(GearAt);
    EXPECT_TRUE(Menu->Shown());
    EXPECT_TRUE(Animated());
    Back();
    EXPECT_FALSE(Menu->Shown()) << "the open menu takes the back key";
    EXPECT_FALSE(Animated());
    EXPECT_FALSE(ExitContent->ActiveSelf());
    Back();
    EXPECT_TRUE(ExitContent->ActiveSelf()) << "a second press opens the exit dialog";
    EXPECT_EQ(Mapping->Stack().Count(), 2) << "the menu's action is gone; the dialog's stays";
}

TEST_F(SettingsTest, ATouchOutsideTheMenuClosesItATouchInsideDoesNot)
{
    StartAndPlay();
    Tap(GearAt);
    ASSERT_TRUE(Menu->Shown());
    Tap({300.0f, 420.0f}); // inside the area, between the switches
    EXPECT_TRUE(Menu->Shown());
    const glm::vec2 outside = ScreenOf({-300.0f, 0.0f});
    // The press and the release are fed in separate frames, so the check between them proves that
    // the press alone closes the menu.
    Input.Feed(platform::InputEvent{platform::InputEventType::PointerDown, outside.x, outside.y, 1});
    Driver.Frames(1);
    EXPECT_FALSE(Menu->Shown()) << "closed as the finger goes down";
    Input.Feed(platform::InputEvent{platform::InputEventType::PointerUp, outside.x, outside.y, 1});
    Driver.Frames(1);
    Tap(GearAt); // the gear sits inside the area: it opens the menu again
    EXPECT_TRUE(Menu->Shown());
    // The gear lies inside the area, so this close comes from its own toggle, not from the
    // outside-touch rule.
    Tap(GearAt);
    EXPECT_FALSE(Menu->Shown());
}

TEST_F(SettingsTest, SwitchesFlipTheServicesAndShowWhatTheServicesSay)
{
    StartAndPlay();
    EXPECT_EQ(MusicBack->GetSprite().Name, "On");
    EXPECT_EQ(SoundBack->GetSprite().Name, "On");
    EXPECT_EQ(VibroBack->GetSprite().Name, "On");
    EXPECT_FALSE(Platform.Preferences().HasKey(AudioSystem::MusicActiveID)) << "nothing written at start-up";
    Tap(GearAt);
    Tap(MusicAt);
    Tap(SoundsAt);
    Tap(VibroAt);
    EXPECT_FALSE(Audio->MusicActive());
    EXPECT_FALSE(Audio->SoundsActive());
    EXPECT_FALSE(Vibes->VibratorActive());
    EXPECT_EQ(MusicBack->GetSprite().Name, "Off");
    EXPECT_EQ(SoundBack->GetSprite().Name, "Off");
    EXPECT_EQ(VibroBack->GetSprite().Name, "Off");
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::MusicActiveID, -1), 0);
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::SoundsActiveID, -1), 0);
    EXPECT_EQ(Platform.Preferences().GetInt(game::Vibrator::VibratorActiveID, -1), 0);
    // Taken after the switch-off above, so only the tap that switches back on counts.
    const int taps = Platform.Haptics().MediumImpactCalls();
    Tap(VibroAt);
    EXPECT_EQ(VibroBack->GetSprite().Name, "On");
    EXPECT_EQ(Platform.Haptics().MediumImpactCalls(), taps + 1) << "switching on buzzes once";
    EXPECT_TRUE(Menu->Shown()) << "taps on the switches keep the menu open";
}

TEST_F(SettingsTest, ASwitchWhoseServiceRefusesKeepsShowingTheService)
{
    Audio->SetMusicSource(nullptr); // no music source: the switch cannot change
    StartAndPlay();
    Tap(GearAt);
    Tap(MusicAt);
    EXPECT_TRUE(Audio->MusicActive());
    EXPECT_EQ(MusicBack->GetSprite().Name, "On");
    EXPECT_FALSE(Platform.Preferences().HasKey(AudioSystem::MusicActiveID));
}

} // namespace
