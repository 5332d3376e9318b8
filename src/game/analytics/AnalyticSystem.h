#pragma once
// AnalyticSystem: reports level starts, level ends and the rate-us answer to
// the platform's analytics service. Names, keys and values are a wire format
// that the service's reports depend on:
//   "level_start"  level_name, level_count                         (flushed)
//   "level_finish" level_name, level_count, result "win", time     (flushed)
//   "level_finish" level_name, level_count, result "change_world", time (flushed)
//   "rate_us"      rate_result 5 or 0                              (not flushed)
// Whatever is still unsent is flushed when the app goes to the background
// and when it quits (a page that goes away may never come back).
//
// - Subscribes in Start (before the first frame update) and never unsubscribes.
// - A failure of the service is one error line; an event that cannot be built
//   (no standing building, no world) is dropped without one.

#include "game/core/Singleton.h"
#include "platform/IAnalytics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class AnalyticSystem : public Singleton<AnalyticSystem>
{
public:
    // Levels won in all worlds + 1: the number of the level being played.
    std::int32_t LevelCount() const;
    // "[N]World_Building": N the total level number (one less when finish),
    // the building's name without any " (Clone)". Throws std::logic_error
    // while no building stands.
    std::string LevelID(bool finish) const;

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnLevelStarted();
    void OnLevelPassed();
    void OnLevelLeaveOnWorldChanged();
    void OnRateUs(bool rated);
    void FlushPending();

    // The whole seconds since the current level started, truncated.
    std::int32_t SecondsPlayed() const;
    void Send(std::string_view eventName, const std::vector<platform::AnalyticsParameter>& parameters,
              bool flush);

    float m_StartLevelTime = 0.0f;
};

} // namespace game
