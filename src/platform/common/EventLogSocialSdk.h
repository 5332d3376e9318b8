#pragma once

#include "platform/ILog.h"
#include "platform/ISocialSdk.h"
#include "platform/common/EventLogFile.h"

namespace platform
{

// The social SDK on the desktop: ready as soon as it is started, and each
// activation is one line of the event log:
//   {"event":"app_activation","source":"social_sdk","time":"..."}
// A line that cannot be written is reported once in the log and dropped.
class EventLogSocialSdk final : public ISocialSdk
{
public:
    EventLogSocialSdk(const EventLogFile& file, ILog& log) : m_File(file), m_Log(log) {}

    bool IsInitialized() const override { return m_Initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    void LogAppActivation() override;

private:
    const EventLogFile& m_File;
    ILog& m_Log;
    bool m_Initialized = false;
    bool m_ReportedFailure = false;
};

} // namespace platform
