/*
 * Wires the desktop services together and hands them out as one set of pointers.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/SdlDataFolder.h"

namespace platform
{

// Members are built in the order the class declares them, not the order listed here. m_Log must
// stay first and m_DataFolder ahead of the file, preference and event log members, which are built
// from it.
SdlPlatform::SdlPlatform(const SdlPlatformOptions& options)
    : m_Window(options.Window), m_Events(m_Window.Handle()), m_Loop(m_Events), m_App(m_Log, m_Events),
      m_Audio(options.AssetsFolder, m_Log), m_DataFolder(SdlDataFolder::Resolve(options.DataDir)),
      m_Files(m_DataFolder), m_Preferences(m_DataFolder / FilePreferences::DefaultFileName, &m_Log),
      m_EventLog(m_DataFolder), m_Analytics(m_EventLog), m_SocialSdk(m_EventLog, m_Log)
{
}

PlatformServices SdlPlatform::Services()
{
    // These point into this object, so they are valid only while it lives.
    return PlatformServices{.App = &m_App,
                            .Audio = &m_Audio,
                            .Clock = &m_Clock,
                            .Crypto = &m_Crypto,
                            .Events = &m_Events,
                            .Files = &m_Files,
                            .Haptics = &m_Haptics,
                            .Log = &m_Log,
                            .Preferences = &m_Preferences,
                            .Analytics = &m_Analytics,
                            .SocialSdk = &m_SocialSdk,
                            .Clipboard = &m_Clipboard};
}

} // namespace platform
