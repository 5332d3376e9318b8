#pragma once

#include "platform/IAnalytics.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace platform
{

// Analytics kept in memory for tests: every reported event, and whether a
// flush has sent it yet. SetFailing makes both calls throw, as a broken
// service would.
class RecordingAnalytics final : public IAnalytics
{
public:
    struct Recorded
    {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
        bool Flushed = false;
    };

    void ReportEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override
    {
        ThrowIfFailing();
        m_Events.push_back({std::string(name), {parameters.begin(), parameters.end()}, false});
    }
    void Flush() override
    {
        ThrowIfFailing();
        ++m_FlushCalls;
        for (Recorded& event : m_Events)
        {
            event.Flushed = true;
        }
    }

    void SetFailing(bool failing) { m_Failing = failing; }
    const std::vector<Recorded>& Events() const { return m_Events; }
    int FlushCalls() const { return m_FlushCalls; }

private:
    void ThrowIfFailing() const
    {
        if (m_Failing)
        {
            throw std::runtime_error("analytics service unavailable");
        }
    }

    std::vector<Recorded> m_Events;
    int m_FlushCalls = 0;
    bool m_Failing = false;
};

} // namespace platform
