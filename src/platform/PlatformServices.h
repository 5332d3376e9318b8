#pragma once

#include "platform/IAnalytics.h"
#include "platform/IApp.h"
#include "platform/IAudio.h"
#include "platform/IClipboard.h"
#include "platform/IClock.h"
#include "platform/ICrypto.h"
#include "platform/IEventSource.h"
#include "platform/IFileStore.h"
#include "platform/IHaptics.h"
#include "platform/ILog.h"
#include "platform/IPreferences.h"
#include "platform/ISocialSdk.h"

namespace platform
{

// Every platform service, as handed from a backend to the engine and the game.
// The backend owns them; the pointers stay valid as long as the backend.
struct PlatformServices
{
    IApp* App = nullptr;
    IAudio* Audio = nullptr;
    IClock* Clock = nullptr;
    ICrypto* Crypto = nullptr;
    IEventSource* Events = nullptr;
    IFileStore* Files = nullptr;
    IHaptics* Haptics = nullptr;
    ILog* Log = nullptr;
    IPreferences* Preferences = nullptr;
    IAnalytics* Analytics = nullptr;
    ISocialSdk* SocialSdk = nullptr;
    IClipboard* Clipboard = nullptr;
};

} // namespace platform
