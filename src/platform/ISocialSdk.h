#pragma once

#include <functional>

namespace platform
{

// The social network's SDK, as far as the game uses it: start it once and
// report each activation of the app. Its own failures stay inside it.
class ISocialSdk
{
public:
    virtual ~ISocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK; onInitialized runs (on the main thread) once it is ready.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void LogAppActivation() = 0;
};

} // namespace platform
