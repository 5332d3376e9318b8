#pragma once

#include "platform/IApp.h"

namespace platform
{

class ILog;
class SdlEventSource;

// Opens URIs with SDL_OpenURL and ends the app through SDL's own quit event,
// so a Quit() from the game and a closed window take the same path.
class SdlApp final : public IApp
{
public:
    SdlApp(ILog& log, const SdlEventSource& events) : m_Log(log), m_Events(events) {}

    void OpenUri(std::string_view uri) override;
    void Quit() override;
    bool QuitRequested() const override;

private:
    ILog& m_Log;
    const SdlEventSource& m_Events;
    bool m_QuitCalled = false;
};

} // namespace platform
