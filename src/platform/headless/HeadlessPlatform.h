#pragma once

#include "platform/PlatformServices.h"
#include "platform/common/FilePreferences.h"
#include "platform/common/FolderFileStore.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebCrypto.h"
#else
#include "platform/common/OpenSslCrypto.h"
#endif
#include "platform/headless/CapturedLog.h"
#include "platform/headless/FakeHaptics.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/headless/MemoryFileStore.h"
#include "platform/headless/MemoryPreferences.h"
#include "platform/headless/RecordingAnalytics.h"
#include "platform/headless/RecordingApp.h"
#include "platform/headless/RecordingSocialSdk.h"
#include "platform/headless/ScriptedEvents.h"
#include "platform/headless/SilentAudio.h"
#include "platform/headless/TempFolder.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform
{

// The save's primitives: OpenSSL on the desktop; in the web toolchain's
// build (run under node) the page's crypto bridge.
#ifdef __EMSCRIPTEN__
using HeadlessCrypto = WebCrypto;
#else
using HeadlessCrypto = OpenSslCrypto;
#endif

// Every headless service in one object, for tests and simulations.
// The data (files and preferences) lives in one of three places:
// - a fresh temp folder (in memory where the system allows:
//   TempFolder::InMemory), whose writes skip the disk flushes (it goes with
//   the process; replaces stay atomic): the default, for tests that look at
//   the files;
// - a given folder, flushed, so that a test can "restart" the app on the
//   data of an earlier run;
// - memory alone (DataInMemory), with no folder and no system call: for
//   simulation runs, which save often and keep nothing.
class HeadlessPlatform
{
public:
    struct DataInMemory
    {
    };

    HeadlessPlatform();
    explicit HeadlessPlatform(const std::filesystem::path& dataFolder);
    explicit HeadlessPlatform(DataInMemory);

    PlatformServices Services();
    // Empty when the data is in memory alone.
    const std::filesystem::path& DataFolder() const { return m_DataFolder; }

    RecordingApp& App() { return m_App; }
    SilentAudio& Audio() { return m_Audio; }
    ManualClock& Clock() { return m_Clock; }
    ScriptedEvents& Events() { return m_Events; }
    IFileStore& Files() { return *m_Files; }
    FakeHaptics& Haptics() { return m_Haptics; }
    CapturedLog& Log() { return m_Log; }
    IPreferences& Preferences() { return *m_Preferences; }
    RecordingAnalytics& Analytics() { return m_Analytics; }
    RecordingSocialSdk& SocialSdk() { return m_SocialSdk; }
    HeadlessCrypto& Crypto() { return m_Crypto; }
    MemoryClipboard& Clipboard() { return m_Clipboard; }

private:
    std::optional<TempFolder> m_OwnedFolder;
    std::filesystem::path m_DataFolder;
    CapturedLog m_Log;
    ScriptedEvents m_Events;
    RecordingApp m_App;
    SilentAudio m_Audio;
    ManualClock m_Clock;
    FakeHaptics m_Haptics;
    HeadlessCrypto m_Crypto;
    std::unique_ptr<IFileStore> m_Files;
    std::unique_ptr<IPreferences> m_Preferences; // written back to the folder, if any, before it goes
    RecordingAnalytics m_Analytics;
    RecordingSocialSdk m_SocialSdk;
    MemoryClipboard m_Clipboard;
};

} // namespace platform
