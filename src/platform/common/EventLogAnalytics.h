#pragma once

#include "platform/IAnalytics.h"
#include "platform/common/EventLogFile.h"

#include <string>
#include <vector>

namespace platform
{

// Analytics on the desktop: events wait in memory and each flush appends the
// batch to the event log, one line an event:
//   {"event":"level_start","parameters":{"level_name":"[1]Village_Hut","level_count":1},"time":"..."}
// The time is the local time at which the event was reported. A failed flush
// keeps the batch for the next one.
class EventLogAnalytics final : public IAnalytics
{
public:
    explicit EventLogAnalytics(const EventLogFile& file) : m_File(file) {}

    void ReportEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void Flush() override;

    std::size_t PendingCount() const { return m_Pending.size(); }

private:
    const EventLogFile& m_File;
    std::vector<std::string> m_Pending;
};

} // namespace platform
