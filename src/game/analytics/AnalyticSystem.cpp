/*
 * Listens to game events and turns each into one named report for the platform's analytics
 * service. Start() subscribes the handlers; a handler gathers its parameters, and Send() reports
 * and optionally flushes. Building the parameters may throw when a service or building is absent,
 * which the handlers swallow, while failures of the analytics service itself are caught and logged
 * in Send() and FlushPending(). The start time stored by OnLevelStarted is what both level_finish
 * reports measure from.
 */
#include "game/analytics/AnalyticSystem.h"

#include "game/core/GameLog.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/ui/RateUsScreen.h"

#include <exception>
#include <stdexcept>

namespace game
{

namespace
{

constexpr std::string_view CloneSuffix = " (Clone)";

// Removes every mark, not just the last: "Hut (Clone) (Clone)" becomes "Hut". The search resumes
// where the text was cut, since the next mark may have moved to that spot.
std::string WithoutCloneMarks(std::string name)
{
    for (std::size_t at = name.find(CloneSuffix); at != std::string::npos; at = name.find(CloneSuffix, at))
    {
        name.erase(at, CloneSuffix.size());
    }
    return name;
}

float GameSeconds()
{
    return static_cast<float>(engine::Engine::Current().GetTime().GameTime());
}

} // namespace

// Throws rather than returning a made-up number, so callers need a handler.
std::int32_t AnalyticSystem::LevelCount() const
{
    LevelsSystem* levels = LevelsSystem::Instance();
    if (levels == nullptr)
    {
        throw std::logic_error("no level service");
    }
    return levels->TotalLevelsPassed() + 1;
}

std::string AnalyticSystem::LevelID(bool finish) const
{
    LevelsSystem* levels = LevelsSystem::Instance();
    WorldsController* worlds = WorldsController::Instance();
    if (levels == nullptr || worlds == nullptr)
    {
        throw std::logic_error("no level or world service");
    }
    const DestroyedObject* building = levels->CurrentLevelInstance();
    if (building == nullptr)
    {
        throw std::logic_error("no standing building");
    }
    // With a total of 12, finish gives "[11]" and a start gives "[12]".
    const std::int32_t number = levels->TotalLevelNumber() - (finish ? 1 : 0);
    return "[" + std::to_string(number) + "]" + worlds->CurrentData().Name + "_" +
           WithoutCloneMarks(building->GetGameObject().Name());
}

// A controller that does not exist yet is skipped and not tried again, so its events would go
// unreported; the instances must exist before this runs.
void AnalyticSystem::Start()
{
    if (GameController* controller = GameController::Instance())
    {
        controller->LevelStarted.Subscribe(this, &AnalyticSystem::OnLevelStarted);
        controller->LevelPassed.Subscribe(this, &AnalyticSystem::OnLevelPassed);
    }
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->BeforeWorldChanged.Subscribe(this, &AnalyticSystem::OnLevelLeaveOnWorldChanged);
    }
    if (RateUsScreen* rateUs = RateUsScreen::Instance())
    {
        rateUs->Rated.Subscribe(this, &AnalyticSystem::OnRateUs);
    }
}

void AnalyticSystem::OnLevelStarted()
{
    // Set outside the try block, so the clock restarts even when the event itself is dropped.
    m_StartLevelTime = GameSeconds();
    try
    {
        Send("level_start", {{"level_name", LevelID(false)}, {"level_count", LevelCount()}}, true);
    }
    catch (const std::exception&)
    {
        // an event that cannot be built is dropped
    }
}

void AnalyticSystem::OnLevelPassed()
{
    try
    {
        // LevelCount() - 1 is the number of levels passed: with 8 passed, this sends 8. The
        // parameters are built inside the try block, because LevelID and LevelCount can throw
        // before Send() is entered.
        Send("level_finish",
             {{"level_name", LevelID(true)},
              {"level_count", LevelCount() - 1},
              {"result", std::string("win")},
              {"time", SecondsPlayed()}},
             true);
    }
    catch (const std::exception&)
    {
    }
}

void AnalyticSystem::OnLevelLeaveOnWorldChanged()
{
    try
    {
        // Here the count goes out without taking one off, so with 8 levels passed it is 9, unlike
        // in the report of a win.
        Send("level_finish",
             {{"level_name", LevelID(true)},
              {"level_count", LevelCount()},
              {"result", std::string("change_world")},
              {"time", SecondsPlayed()}},
             true);
    }
    catch (const std::exception&)
    {
    }
}

void AnalyticSystem::OnRateUs(bool rated)
{
    try
    {
        // Needs neither a level nor a building. It is left unflushed, so a later flush sends it if
        // the service still holds it.
        Send("rate_us", {{"rate_result", rated ? 5 : 0}}, false);
    }
    catch (const std::exception&)
    {
    }
}

void AnalyticSystem::OnApplicationPause(bool paused)
{
    // Only going into the pause flushes; resuming does nothing.
    if (paused)
    {
        FlushPending();
    }
}

void AnalyticSystem::OnApplicationQuit()
{
    FlushPending();
}

// Catches the service's exceptions, so a failed flush does not disturb the pause or quit that
// called it.
void AnalyticSystem::FlushPending()
{
    platform::IAnalytics* analytics = Platform().Analytics;
    if (analytics == nullptr)
    {
        return;
    }
    try
    {
        analytics->Flush();
    }
    catch (const std::exception& failure)
    {
        LogError(std::string("Analytics: could not send the events still waiting: ") + failure.what());
    }
}

// A start at 10.25 and an end at 95.75 give 85. Before any level has started the stored time is 0,
// so the result is the whole game time.
std::int32_t AnalyticSystem::SecondsPlayed() const
{
    // Truncation toward zero of the single-precision difference.
    return static_cast<std::int32_t>(GameSeconds() - m_StartLevelTime);
}

void AnalyticSystem::Send(std::string_view eventName,
                          const std::vector<platform::AnalyticsParameter>& parameters, bool flush)
{
    platform::IAnalytics* analytics = Platform().Analytics;
    if (analytics == nullptr)
    {
        return; // a build without an analytics service
    }
    try
    {
        // If the report throws, the flush is skipped as well and one error line covers both.
        analytics->ReportEvent(eventName, parameters);
        if (flush)
        {
            analytics->Flush();
        }
    }
    catch (const std::exception& failure)
    {
        LogError("Analytics: could not send \"" + std::string(eventName) + "\": " + failure.what());
    }
}

} // namespace game
