#pragma once

#include "platform/IAnalytics.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace platform
{

// Analytics kept in memory for tests: the latest reported events (a window
// of at least RecentWindow, so an hours-long headless run stays small), how
// many were reported in all, and whether a flush has sent each yet.
// SetFailing makes both calls throw, as a broken service would.
class RecordingAnalytics final : public IAnalytics
{
public:
    struct Recorded
    {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
        bool Flushed = false;
    };

    static constexpr std::size_t RecentWindow = 1024;

    void ReportEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override
    {
        ThrowIfFailing();
        if (m_Events.size() >= 2 * RecentWindow)
        {
            m_Events.erase(m_Events.begin(), m_Events.begin() + RecentWindow); // the oldest half
            m_FirstUnflushed = m_FirstUnflushed > RecentWindow ? m_FirstUnflushed - RecentWindow : 0;
        }
        m_Events.push_back({std::string(name), {parameters.begin(), parameters.end()}, false});
        ++m_ReportedCount;
    }
    void Flush() override
    {
        ThrowIfFailing();
        ++m_FlushCalls;
        for (std::size_t i = m_FirstUnflushed; i < m_Events.size(); ++i)
        {
            m_Events[i].Flushed = true;
        }
        m_FirstUnflushed = m_Events.size();
    }

    void SetFailing(bool failing) { m_Failing = failing; }
    // The latest events, oldest first.
    const std::vector<Recorded>& Events() const { return m_Events; }
    std::size_t ReportedCount() const { return m_ReportedCount; }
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
    std::size_t m_FirstUnflushed = 0;
    std::size_t m_ReportedCount = 0;
    int m_FlushCalls = 0;
    bool m_Failing = false;
};

} // namespace platform
