#include "platform/sdl/SdlApp.h"

#include "platform/ILog.h"
#include "platform/sdl/SdlEventSource.h"

#include <SDL.h>
#include <string>

namespace platform
{

void SdlApp::OpenUri(std::string_view uri)
{
    // SDL starts the system's opener with the URI as one argument; no shell sees it.
    const std::string text(uri);
    if (SDL_OpenURL(text.c_str()) != 0)
    {
        m_Log.Error("Could not open '" + text + "': " + SDL_GetError());
    }
}

void SdlApp::Quit()
{
    if (m_QuitCalled)
    {
        return;
    }
    m_QuitCalled = true;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

bool SdlApp::QuitRequested() const
{
    return m_QuitCalled || m_Events.QuitReceived();
}

} // namespace platform
