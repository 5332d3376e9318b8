/*
 * Drives the settings menu with simulated keys and touches on a headless engine, then reads back
 * what is shown, what the services report and what was stored. The fixture's tests call
 * StartAndPlay before sending input and open the menu by tapping the gear, since most of the
 * checks concern an open menu or how it closes. The final test needs no fixture: it builds a small
 * scene of its own and steps time through the roll animation.
 */
#include "ScreensFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/scene/SceneManager.h"

namespace
{

using game::AudioSystem;
using game::Settings;

class SettingsTest : public screens_test::ScreensFixture
{
protected:
    // Sends the key-down alone and runs one frame, so the expectations that follow see the state
    // that this single frame produced.
    void Back()
    {
        Input.Feed(platform::InputEvent{platform::InputEventType::BackKeyDown});
        Driver.Frames(1);
    }
    // Reads the animator's flag, which is separate from Menu->Shown(); checking both catches a
    // menu whose state and animation disagree.
    bool Animated() const { return MenuAnimator->GetBool(Settings::ShowID); }
};

// The dialog is opened and closed once before the gear is tapped, so the menu opens with the
// dialog known to be closed. A back press that reached both would then show up as an active
// dialog.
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
    EXPECT_EQ(Mapping->Count(), 2) << "the menu's action is gone; the dialog's stays";
}

TEST_F(SettingsTest, ATouchOutsideTheMenuClosesItATouchInsideDoesNot)
{
    StartAndPlay();
    Tap(GearAt);
    ASSERT_TRUE(Menu->Shown());
    Tap({300.0f, 420.0f}); // inside the area, between the switches
    EXPECT_TRUE(Menu->Shown());
    const glm::vec2 outside = ScreenOf({-300.0f, 0.0f});
    // The press is fed by hand instead of through Tap, because the menu has to be checked between
    // finger down and finger up.
    Input.Feed(platform::InputEvent{platform::InputEventType::PointerDown, outside.x, outside.y, 1});
    Driver.Frames(1);
    EXPECT_FALSE(Menu->Shown()) << "closed as the finger goes down";
    // Ends the press, so that the tap on the gear starts as a new one.
    Input.Feed(platform::InputEvent{platform::InputEventType::PointerUp, outside.x, outside.y, 1});
    Driver.Frames(1);
    Tap(GearAt); // the gear sits inside the area: it opens the menu again
    EXPECT_TRUE(Menu->Shown());
    Tap(GearAt);
    EXPECT_FALSE(Menu->Shown());
}

TEST_F(SettingsTest, SwitchesFlipTheServicesAndShowWhatTheServicesSay)
{
    StartAndPlay();
    EXPECT_EQ(MusicBack->GetSprite().Name, "On");
    EXPECT_EQ(SoundBack->GetSprite().Name, "On");
    EXPECT_EQ(VibroBack->GetSprite().Name, "On");
    // Has to come before the first tap, because the taps below write these keys.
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
    // The default of -1 separates a stored 0 from a missing key, which would return -1.
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::MusicActiveID, -1), 0);
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::SoundsActiveID, -1), 0);
    EXPECT_EQ(Platform.Preferences().GetInt(game::Vibrator::VibratorActiveID, -1), 0);
    // Taken after the tap that switched vibration off, so the difference counts just the tap that
    // switches it on.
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
    // A switch that flipped its own sprite on a tap would show "Off" here while the service stayed
    // on.
    EXPECT_TRUE(Audio->MusicActive());
    EXPECT_EQ(MusicBack->GetSprite().Name, "On");
    EXPECT_FALSE(Platform.Preferences().HasKey(AudioSystem::MusicActiveID));
}

} // namespace

// The menu's drop-down: rolled up and inactive from the start; "Show" unrolls
// it over RollSeconds, and rolling it back up leaves it inactive again.
TEST(SettingsRollTest, TheMenuUnrollsOnShowAndRollsBackUpInactive)
{
    // The driver is built on the engine, so the engine is declared first and destroyed last.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    engine::GameObject& host = scene.CreateGameObject("Settings");
    engine::GameObject& menu = host.CreateChild("Menu");
    engine::Animator& animator = Settings::AddMenuRoll(host, menu);
    engine.Scenes().FinishBuilding(scene);
    driver.Frames(2);
    EXPECT_FALSE(menu.ActiveSelf());

    // Reads the scale afresh at each call: 0 is rolled up, 1 fully open.
    const auto height = [&] { return menu.GetTransform().LocalScale().y; };
    animator.SetBool(Settings::ShowID, true);
    driver.Advance(Settings::RollSeconds * 0.5f);
    EXPECT_TRUE(menu.ActiveSelf());
    // The wide bounds accept a curve that is not linear but reject a jump to either end.
    EXPECT_GT(height(), 0.2f);
    EXPECT_LT(height(), 0.8f) << "half way down";
    // Brings the total to one and a half times RollSeconds, past the end of the roll, where the
    // scale must hold at exactly 1.
    driver.Advance(Settings::RollSeconds);
    EXPECT_FLOAT_EQ(height(), 1.0f);

    animator.SetBool(Settings::ShowID, false);
    // The menu has to stay active until the roll ends; deactivating it at once would make it
    // vanish instead of rolling up.
    driver.Advance(Settings::RollSeconds * 0.5f);
    EXPECT_TRUE(menu.ActiveSelf()) << "still rolling up";
    driver.Advance(Settings::RollSeconds);
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_FLOAT_EQ(height(), 0.0f);
}
