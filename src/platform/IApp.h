#pragma once

#include <string_view>

namespace platform
{

// Services of the app as a whole.
class IApp
{
public:
    virtual ~IApp() = default;

    // Hands the URI to the system (browser, store app). A failure is logged
    // and has no other effect.
    virtual void OpenUri(std::string_view uri) = 0;
    // Asks the app to end: a quit event (AppEvent::Quit) follows on the next
    // poll so the game can save, then the frame loop stops.
    virtual void Quit() = 0;
    // True once Quit() was called or the window was closed.
    virtual bool QuitRequested() const = 0;
};

} // namespace platform
