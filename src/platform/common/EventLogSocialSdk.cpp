/*
 * Stands in for a social SDK by writing activations to the event log.
 */
#include "platform/common/EventLogSocialSdk.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform
{

void EventLogSocialSdk::Initialize(std::function<void()> onInitialized)
{
    // Set before the callback, which runs inside this call and may already ask IsInitialized().
    m_Initialized = true;
    if (onInitialized)
    {
        onInitialized();
    }
}

void EventLogSocialSdk::LogAppActivation()
{
    nlohmann::ordered_json line;
    line["event"] = "app_activation";
    line["source"] = "social_sdk";
    line["time"] = EventLogFile::LocalTimeNow();
    try
    {
        m_File.Append({line.dump()});
    }
    catch (const std::runtime_error& error)
    {
        // The flag is not reset, so later failures of this object stay silent.
        if (!m_ReportedFailure)
        {
            m_ReportedFailure = true;
            m_Log.Error(std::string("Social SDK: ") + error.what());
        }
    }
}

} // namespace platform
