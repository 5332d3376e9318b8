#pragma once

#include "platform/IApp.h"

namespace platform
{

class ILog;
class WebEventSource;

// The page as the app: URIs open in a new tab; Quit queues the quit event
// (a page cannot close itself, so the game just stops).
class WebApp final : public IApp
{
public:
    WebApp(ILog& log, WebEventSource& events) : m_Log(log), m_Events(events) {}

    void OpenUri(std::string_view uri) override;
    void Quit() override;
    bool QuitRequested() const override { return m_QuitRequested; }

private:
    ILog& m_Log;
    WebEventSource& m_Events;
    bool m_QuitRequested = false;
};

} // namespace platform
