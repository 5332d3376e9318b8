/*
 * Long runs must not make the recorders grow without limit, so each keeps only recent entries next
 * to a running total. The test pushes the same large number of items through the analytics and the
 * audio recorder, then checks the size of the list, the total and, for analytics, the newest
 * entry.
 */
#include "platform/headless/RecordingAnalytics.h"
#include "platform/headless/SilentAudio.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// An hours-long headless run reports events and plays sounds without end:
// the recorders keep a window of the latest, and count them all.
TEST(RecordersTest, AnalyticsAndSoundsKeepABoundedWindowOfTheLatest)
{
    // Twenty windows force old entries out many times over, and the extra 7 keeps the end of the
    // run off a window boundary.
    constexpr std::size_t Many = 20 * platform::RecordingAnalytics::RecentWindow + 7;
    platform::RecordingAnalytics analytics;
    for (std::size_t i = 0; i < Many; ++i)
    {
        analytics.ReportEvent("e" + std::to_string(i), {});
        if (i % 100 == 0)
        {
            analytics.Flush();
        }
    }
    // The list may grow to twice the window before it is cut, but never ends below one full window
    // after this many events.
    EXPECT_LE(analytics.Events().size(), 2 * platform::RecordingAnalytics::RecentWindow);
    EXPECT_GE(analytics.Events().size(), platform::RecordingAnalytics::RecentWindow);
    EXPECT_EQ(analytics.ReportedCount(), Many);
    EXPECT_EQ(analytics.Events().back().Name, "e" + std::to_string(Many - 1));
    // The last index is 20 * RecentWindow + 6, which ends in the digit 6 and so is no multiple of
    // 100. No flush followed the last event.
    EXPECT_FALSE(analytics.Events().back().Flushed);
    analytics.Flush();
    EXPECT_TRUE(analytics.Events().back().Flushed);

    platform::SilentAudio audio;
    const platform::AudioClip clip = audio.LoadClip("sounds/click.wav");
    const std::unique_ptr<platform::IAudioSource> source = audio.CreateSource();
    for (std::size_t i = 0; i < Many; ++i)
    {
        source->PlayOneShot(clip, 1.0f);
    }
    EXPECT_LE(audio.Plays().size(), 2 * platform::SilentAudio::RecentWindow);
    EXPECT_GE(audio.Plays().size(), platform::SilentAudio::RecentWindow);
    EXPECT_EQ(audio.PlayCount(), Many);
}

} // namespace
