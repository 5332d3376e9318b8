/*
 * Checks the vibration service and the small touch reader beside it. The service takes its switch
 * from the stored preferences when it is built, passes it on to the platform's haptics, and limits
 * how often a tap gets through. Tests therefore set preferences, support or replacement haptics
 * before Build, then count the taps that reached the fake device.
 */
#include "DeviceFixture.h"

#include "engine/object/GameObject.h"
#include "game/device/Touch.h"
#include "game/device/Vibrator.h"

namespace
{

using game::Vibrator;

class VibratorTest : public device_test::DeviceFixture
{
protected:
    void Build()
    {
        Service = &Main.CreateGameObject("Vibrator").AddComponent<Vibrator>();
        Finish();
        Driver.Advance(1.0); // past the start, where the last tap counts as time 0
    }
    // Counts the calls that reached the haptics, so a tap the service dropped does not show up
    // here.
    int Taps() { return Platform.Haptics().MediumImpactCalls(); }

    Vibrator* Service = nullptr;
};

TEST_F(VibratorTest, NothingStoredMeansOnAndNothingWritten)
{
    Build();
    EXPECT_TRUE(Service->VibratorActive());
    EXPECT_TRUE(Platform.Haptics().IsActive());
    Service->SetVibratorActive(true);
    EXPECT_FALSE(Platform.Preferences().HasKey(Vibrator::VibratorActiveID));
    EXPECT_EQ(Taps(), 0) << "no buzz for a switch that did not change";
}

TEST_F(VibratorTest, StoredOffSilencesTheHapticsAndSwitchingOnBuzzesOnce)
{
    Platform.Preferences().SetInt(Vibrator::VibratorActiveID, 0);
    Build();
    EXPECT_FALSE(Service->VibratorActive());
    EXPECT_FALSE(Platform.Haptics().IsActive());
    Service->SetVibratorActive(true);
    EXPECT_TRUE(Platform.Haptics().IsActive());
    EXPECT_EQ(Platform.Preferences().GetInt(Vibrator::VibratorActiveID, -1), 1);
    // The haptics must be switched on before the confirming buzz is sent, otherwise it would be
    // called but not felt.
    EXPECT_EQ(Platform.Haptics().FeltMediumImpacts(), 1);
    Service->SetVibratorActive(false);
    EXPECT_EQ(Platform.Preferences().GetInt(Vibrator::VibratorActiveID, -1), 0);
    // Switching off adds no tap; the one counted is from switching on.
    EXPECT_EQ(Taps(), 1);
}

TEST_F(VibratorTest, AtMostOneTapInAFifthOfASecond)
{
    Build();
    Service->Vibrate();
    Driver.Advance(0.1);
    Service->Vibrate(); // 0.1 s later: dropped
    EXPECT_EQ(Taps(), 1);
    Driver.Advance(0.1);
    Service->Vibrate(); // 0.2 s after the first
    // The dropped call does not restart the wait: only 0.1 s has passed since it, yet this tap
    // goes through. A gap of exactly 0.2 s is enough.
    EXPECT_EQ(Taps(), 2);
}

TEST_F(VibratorTest, UnsupportedHapticsAreAskedOnceAndNeverTapped)
{
    Platform.Haptics().SetSupported(false);
    Build();
    Service->Vibrate();
    EXPECT_FALSE(Vibrator::IsSupported());
    Platform.Haptics().SetSupported(true); // the answer is kept for the run
    Driver.Advance(1.0);
    Service->Vibrate();
    EXPECT_EQ(Taps(), 0);
}

// Haptics whose device fails on every tap.
class ThrowingHaptics final : public platform::IHaptics
{
public:
    // Support and activity are both reported as true, so that calls get as far as the tap that
    // throws.
    bool IsSupported() const override { return true; }
    bool IsActive() const override { return true; }
    void SetActive(bool) override {}
    void MediumImpact() override { throw std::runtime_error("device gone"); }
    void Vibrate() override { throw std::runtime_error("device gone"); }
};

TEST_F(VibratorTest, PlatformErrorsAreSwallowed)
{
    ThrowingHaptics haptics;
    // Works on a copy of the services with only the haptics replaced, installed before Build so
    // that the service meets the failing device from its start.
    platform::PlatformServices services = Platform.Services();
    services.Haptics = &haptics;
    game::SetPlatform(services);
    Build();
    EXPECT_NO_THROW(Service->Vibrate());
    EXPECT_NO_THROW(Service->VibrateHack());
}

TEST_F(VibratorTest, TouchReadsTheFirstFingerOrNothing)
{
    Build();
    EXPECT_FALSE(game::Touch::HasInput());
    EXPECT_EQ(game::Touch::Position(), glm::vec3(0.0f));
    // With no finger down, the phase reads as canceled, so callers should ask HasInput first.
    EXPECT_EQ(game::Touch::Phase(), engine::TouchPhase::Canceled);
    Input.Feed(platform::InputEvent{platform::InputEventType::PointerDown, 120.0f, 340.0f, 3});
    // The fed event becomes visible with the next frame, and that first frame reports the touch as
    // begun. Screen x and y are passed through, with z at 0.
    Driver.Frames(1);
    EXPECT_TRUE(game::Touch::HasInput());
    EXPECT_EQ(game::Touch::Position(), glm::vec3(120.0f, 340.0f, 0.0f));
    EXPECT_EQ(game::Touch::Phase(), engine::TouchPhase::Began);
}

} // namespace
