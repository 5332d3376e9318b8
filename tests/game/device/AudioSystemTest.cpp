/*
 * Checks how the audio service applies, changes and stores its music and sounds switches, and at
 * what volumes it plays one-shots. Each test writes any stored preferences first, then calls Build
 * to assemble the service and Finish to wake it, because the switches are read at start-up. After
 * that the tests call the service and compare the sources, the preferences and the platform's log
 * of plays.
 */
#include "DeviceFixture.h"

#include "engine/object/GameObject.h"
#include "game/device/AudioSystem.h"

namespace
{

using game::AudioSystem;

// The three pointers own nothing and are null until Build; after Build(false) Music and Sounds
// stay null.
class AudioSystemTest : public device_test::DeviceFixture
{
protected:
    // The service with both sources (sounds at an authored volume of 0.8) or
    // without them; not yet woken.
    AudioSystem& Build(bool withSources = true)
    {
        Audio = &Main.CreateGameObject("AudioSystem").AddComponent<AudioSystem>();
        if (withSources)
        {
            // Ownership of both sources moves to the service below, so the raw pointers are taken
            // before the moves.
            auto music = Platform.Audio().CreateSource();
            Music = music.get();
            auto sounds = Platform.Audio().CreateSource();
            sounds->SetVolume(0.8f);
            Sounds = sounds.get();
            Audio->SetMusicSource(std::move(music));
            Audio->SetSoundsSource(std::move(sounds));
            Audio->SetMusicClip(Platform.Audio().LoadClip("sounds/music.wav"));
        }
        Audio->SetStorage(game::AudioClipsStorage(Platform.Audio().LoadClip("sounds/click.wav"),
                                                  Platform.Audio().LoadClip("sounds/win.wav"),
                                                  Platform.Audio().LoadClip("sounds/lose.wav")));
        return *Audio;
    }

    // Tells a key that was never written from one holding a default, which reading the value alone
    // could not.
    bool Stored(const char* key) { return Platform.Preferences().HasKey(key); }

    AudioSystem* Audio = nullptr;
    platform::IAudioSource* Music = nullptr;
    platform::IAudioSource* Sounds = nullptr;
};

TEST_F(AudioSystemTest, NothingStoredMeansAllOnAndNothingWrittenAtStartUp)
{
    Build();
    Finish();
    EXPECT_TRUE(Audio->MusicActive());
    EXPECT_TRUE(Audio->SoundsActive());
    EXPECT_TRUE(Music->Enabled());
    EXPECT_TRUE(Music->IsPlaying()) << "the service starts the music";
    EXPECT_TRUE(Music->Loop());
    EXPECT_FLOAT_EQ(Sounds->Volume(), 0.8f);
    EXPECT_FALSE(Stored(AudioSystem::MusicActiveID));
    EXPECT_FALSE(Stored(AudioSystem::SoundsActiveID));
}

TEST_F(AudioSystemTest, StoredOffSwitchesApplyAtOnce)
{
    // Has to come before Finish, or the service would start with both switches on.
    Platform.Preferences().SetInt(AudioSystem::MusicActiveID, 0);
    Platform.Preferences().SetInt(AudioSystem::SoundsActiveID, 0);
    Build();
    Finish();
    EXPECT_FALSE(Audio->MusicActive());
    EXPECT_FALSE(Music->Enabled());
    EXPECT_FALSE(Music->IsPlaying());
    EXPECT_FALSE(Audio->SoundsActive());
    EXPECT_FLOAT_EQ(Sounds->Volume(), 0.0f);

    // Muting sets the source's volume to 0, so the service has to remember the authored 0.8 to
    // restore it.
    Audio->SetSoundsActive(true); // back to the volume the source had at start-up
    EXPECT_FLOAT_EQ(Sounds->Volume(), 0.8f);
    Audio->SetMusicActive(true); // restarts the music
    EXPECT_TRUE(Music->Enabled());
    EXPECT_TRUE(Music->IsPlaying());
    // The fallback -1 is neither on nor off, so a missing key can't pass for a stored value.
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::MusicActiveID, -1), 1);
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::SoundsActiveID, -1), 1);
}

TEST_F(AudioSystemTest, SwitchesWriteOnlyOnChange)
{
    Build();
    Finish();
    // Both switches are already on, so these calls change nothing and must leave the keys absent.
    Audio->SetMusicActive(true);
    Audio->SetSoundsActive(true);
    EXPECT_FALSE(Stored(AudioSystem::MusicActiveID));
    EXPECT_FALSE(Stored(AudioSystem::SoundsActiveID));
    Audio->SetSoundsActive(false);
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::SoundsActiveID, -1), 0);
    EXPECT_FLOAT_EQ(Sounds->Volume(), 0.0f);
    Audio->SetMusicActive(false);
    EXPECT_EQ(Platform.Preferences().GetInt(AudioSystem::MusicActiveID, -1), 0);
}

TEST_F(AudioSystemTest, OneShotsAtTheirVolumesAndStillStartedWhileMuted)
{
    Build();
    Finish();
    // Drops whatever start-up logged, so that the four calls below are the only entries.
    Platform.Audio().ClearPlays();
    Audio->PlayButtonClick();
    Audio->PlayWin();
    Audio->PlayLose();
    Audio->SetSoundsActive(false);
    Audio->PlayButtonClick();
    const auto& plays = Platform.Audio().Plays();
    ASSERT_EQ(plays.size(), 4u);
    // With the source at 0.8, click, win and lose come out at a half, three quarters and a quarter
    // of it: 0.4, 0.6 and 0.2. The muted click is still logged, at 0.
    const struct
    {
        const char* Path;
        float Volume;
    } expected[] = {{"sounds/click.wav", 0.4f},
                    {"sounds/win.wav", 0.6f},
                    {"sounds/lose.wav", 0.2f},
                    {"sounds/click.wav", 0.0f}};
    // The size assertion above keeps the index within the four expected rows.
    for (std::size_t i = 0; i < plays.size(); ++i)
    {
        EXPECT_TRUE(plays[i].OneShot);
        EXPECT_EQ(plays[i].ClipPath, expected[i].Path);
        EXPECT_NEAR(plays[i].Volume, expected[i].Volume, 1e-6f) << i;
    }
}

TEST_F(AudioSystemTest, WithoutSourcesEverythingIsANoOp)
{
    // A stored off makes the check meaningful: without a source it is not applied, and the switch
    // still reads on.
    Platform.Preferences().SetInt(AudioSystem::MusicActiveID, 0);
    Build(false);
    Finish();
    EXPECT_TRUE(Audio->MusicActive()) << "no source: the switch stays at its initial on";
    Audio->SetSoundsActive(false);
    // The setter is ignored too, so the switch keeps its value and no key is written.
    EXPECT_TRUE(Audio->SoundsActive());
    EXPECT_FALSE(Stored(AudioSystem::SoundsActiveID));
    Audio->PlayWin();
    EXPECT_TRUE(Platform.Audio().Plays().empty());
}

} // namespace
