/*
 * Checks clip loading and playback through SDL's dummy audio driver, so no sound card is needed.
 * The fixture selects the driver and writes a silent WAV file before a test opens its SdlAudio.
 * Clips are loaded by a path relative to the assets folder and are then played by sources, each
 * with its own volume, loop and enabled state. Problems go to the captured log.
 */
#include "platform/sdl/SdlAudio.h"

#include "SdlTestDrivers.h"
#include "platform/headless/CapturedLog.h"
#include "platform/headless/TempFolder.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>

namespace platform
{
namespace
{

// A second of 16-bit mono silence as a WAV file.
void WriteSilentWav(const std::filesystem::path& path)
{
    constexpr std::uint32_t SampleRate = 22050;
    constexpr std::uint32_t DataBytes = SampleRate * 2;
    std::ofstream file(path, std::ios::binary);
    // Writes the value in the host's byte order, which fits the little-endian WAV format only on a
    // little-endian machine.
    const auto u32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36, plus 44100 bytes of samples.
    u32(36 + DataBytes);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(SampleRate);
    // Bytes per second, 22050 samples of 2 bytes each; the next two values are the bytes per
    // sample frame and the bits per sample.
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(DataBytes);
    const std::string silence(DataBytes, '\0');
    file.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class SdlAudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must run before a test constructs SdlAudio, because SDL reads the driver variables when
        // it opens its audio.
        UseDummySdlDrivers();
        WriteSilentWav(m_Assets.Path() / "click.wav");
    }

    TempFolder m_Assets;
    CapturedLog m_Log;
};

TEST_F(SdlAudioTest, SourcesPlayStopAndFollowEnabled)
{
    SdlAudio audio(m_Assets.Path(), m_Log);
    ASSERT_TRUE(audio.IsOpen()) << (m_Log.Lines().empty() ? "" : m_Log.Lines()[0].Text);

    const AudioClip clip = audio.LoadClip("click.wav");
    ASSERT_TRUE(clip.IsValid());
    EXPECT_EQ(audio.LoadClip("click.wav"), clip) << "a clip loads once";

    auto music = audio.CreateSource();
    EXPECT_EQ(music->Volume(), 1.0f);
    EXPECT_TRUE(music->Enabled());
    music->SetClip(clip);
    music->SetLoop(true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    // A volume above the range is cut to 1, not stored as given.
    music->SetVolume(2.0f);
    EXPECT_EQ(music->Volume(), 1.0f);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());

    music->Play();
    // Disabling stops what is playing, and the Play after it has no effect.
    music->SetEnabled(false);
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    EXPECT_FALSE(music->IsPlaying()) << "a disabled source stays silent";

    // One-shots do not count as the source's own clip playing.
    auto sounds = audio.CreateSource();
    sounds->PlayOneShot(clip, 0.5f);
    EXPECT_FALSE(sounds->IsPlaying());
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(SdlAudioTest, MissingClipIsLoggedAndPlaysNothing)
{
    SdlAudio audio(m_Assets.Path(), m_Log);
    ASSERT_TRUE(audio.IsOpen());
    const AudioClip clip = audio.LoadClip("sounds/missing.ogg");
    EXPECT_FALSE(clip.IsValid());
    ASSERT_EQ(m_Log.Lines().size(), 1u);
    EXPECT_NE(m_Log.Lines()[0].Text.find("missing.ogg"), std::string::npos);

    auto source = audio.CreateSource();
    // An invalid clip is accepted by all three calls, so a game can go on without the sound.
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip, 1.0f);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
} // namespace platform
