#include "platform/common/EventLogAnalytics.h"

#include <nlohmann/json.hpp>

namespace platform
{

void EventLogAnalytics::ReportEvent(std::string_view name, std::span<const AnalyticsParameter> parameters)
{
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
    {
        std::visit([&](const auto& value) { values[parameter.Key] = value; }, parameter.Value);
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    line["parameters"] = std::move(values);
    line["time"] = EventLogFile::LocalTimeNow();
    // Replace, not throw, on invalid UTF-8: a name from content must not lose the event.
    m_Pending.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void EventLogAnalytics::Flush()
{
    m_File.Append(m_Pending); // throws, keeping the batch, when the file cannot be written
    m_Pending.clear();
}

} // namespace platform
