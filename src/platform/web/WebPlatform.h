#pragma once
// WebPlatform: the browser backend, every service in one object, created in
// dependency order and torn down in reverse. The data folder is the
// IndexedDB-backed /crumbleworks the page mounted and read in before main();
// SaveData() queues writing it back to the browser's storage.

#include "platform/PlatformServices.h"
#include "platform/common/EventLogAnalytics.h"
#include "platform/common/EventLogFile.h"
#include "platform/common/EventLogSocialSdk.h"
#include "platform/common/FilePreferences.h"
#include "platform/common/FolderFileStore.h"
#include "platform/common/SystemClock.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebClipboard.h"
#include "platform/web/WebCrypto.h"
#include "platform/web/WebEventSource.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebLog.h"

#include <filesystem>

namespace platform
{

class WebPlatform
{
public:
    static constexpr const char* DataFolder = "/crumbleworks";
    static constexpr const char* CanvasSelector = "#canvas";
    static constexpr const char* AssetsFolder = "/assets";

    WebPlatform();

    PlatformServices Services();

    WebCanvas& Canvas() { return m_Canvas; }
    WebEventSource& Events() { return m_Events; }
    WebApp& App() { return m_App; }
    WebAudio& Audio() { return m_Audio; }
    FilePreferences& Preferences() { return m_Preferences; }
    ILog& Log() { return m_Log; }

    // Flushes the preferences and hands the data folder to the browser's storage.
    void SaveData();

private:
    WebLog m_Log;
    WebCanvas m_Canvas;
    WebEventSource m_Events;
    WebApp m_App;
    WebAudio m_Audio;
    WebHaptics m_Haptics;
    SystemClock m_Clock;
    WebCrypto m_Crypto;
    FolderFileStore m_Files;
    FilePreferences m_Preferences;
    EventLogFile m_EventLog;
    EventLogAnalytics m_Analytics;
    EventLogSocialSdk m_SocialSdk;
    WebClipboard m_Clipboard;
};

} // namespace platform
