#pragma once

namespace platform
{

enum class AppEventType
{
    // The app went to the background (Paused = true) or came back (Paused = false).
    // Each transition is reported once.
    Pause,
    // The app is about to end; the frame loop stops after the frame that got it.
    Quit,
};

struct AppEvent
{
    AppEventType Type = AppEventType::Pause;
    bool Paused = false;
};

} // namespace platform
