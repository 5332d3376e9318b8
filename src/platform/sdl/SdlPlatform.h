#pragma once

#include "platform/PlatformServices.h"
#include "platform/common/EventLogAnalytics.h"
#include "platform/common/EventLogFile.h"
#include "platform/common/EventLogSocialSdk.h"
#include "platform/common/FilePreferences.h"
#include "platform/common/FolderFileStore.h"
#include "platform/common/OpenSslCrypto.h"
#include "platform/common/StderrLog.h"
#include "platform/common/SystemClock.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlEventSource.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlWindow.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform
{

struct SdlPlatformOptions
{
    // The --data-dir argument; empty for the per-user data folder.
    std::string DataDir;
    // Where LoadClip looks for sounds.
    std::filesystem::path AssetsFolder = "assets";
    SdlWindowOptions Window;
};

// The desktop backend: every service in one object, created in dependency
// order and torn down in reverse. Construction throws std::runtime_error with
// a message for the player when the window or the data folder cannot be had.
//
// Use from main():
//   platform::SdlPlatform sdl(options);
//   // hand sdl.Services() to the game; the GL context is current
//   sdl.Loop().Run([&](double realDelta, const platform::FrameEvents& events) {
//       delivery.Deliver(events);       // input, pause/resume, quit, to the engine
//       engine.Frame(realDelta);
//       sdl.Loop().SetTargetFrameRate(engine.GetTime().TargetFrameRate());
//       bridge.Render(renderer, viewport);
//       sdl.Window().SwapBuffers();
//       return true;                    // the loop ends by itself after a quit frame
//   });
//   sdl.Preferences().Flush();
// (app/run/DesktopRun.cpp is the whole of it.)
class SdlPlatform
{
public:
    explicit SdlPlatform(const SdlPlatformOptions& options = {});

    PlatformServices Services();

    SdlWindow& Window() { return m_Window; }
    SdlFrameLoop& Loop() { return m_Loop; }
    SdlEventSource& Events() { return m_Events; }
    SdlApp& App() { return m_App; }
    SdlAudio& Audio() { return m_Audio; }
    FilePreferences& Preferences() { return m_Preferences; }
    OpenSslCrypto& Crypto() { return m_Crypto; }
    FolderFileStore& Files() { return m_Files; }
    ILog& Log() { return m_Log; }
    const std::filesystem::path& DataFolder() const { return m_DataFolder; }

private:
    StderrLog m_Log;
    SdlWindow m_Window;
    SdlEventSource m_Events;
    SdlFrameLoop m_Loop;
    SdlApp m_App;
    SdlAudio m_Audio;
    SdlHaptics m_Haptics;
    SystemClock m_Clock;
    std::filesystem::path m_DataFolder;
    OpenSslCrypto m_Crypto;
    FolderFileStore m_Files;
    FilePreferences m_Preferences;
    EventLogFile m_EventLog;
    EventLogAnalytics m_Analytics;
    EventLogSocialSdk m_SocialSdk;
};

} // namespace platform
