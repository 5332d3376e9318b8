#include "platform/headless/HeadlessPlatform.h"

namespace platform
{

HeadlessPlatform::HeadlessPlatform()
    : m_OwnedFolder(TempFolder::InMemory()), m_DataFolder(m_OwnedFolder->Path()), m_App(&m_Events),
      m_Files(m_DataFolder, Flush::None),
      m_Preferences(m_DataFolder / FilePreferences::DefaultFileName, &m_Log)
{
}

HeadlessPlatform::HeadlessPlatform(const std::filesystem::path& dataFolder)
    : m_DataFolder(dataFolder), m_App(&m_Events), m_Files(m_DataFolder),
      m_Preferences(m_DataFolder / FilePreferences::DefaultFileName, &m_Log)
{
}

PlatformServices HeadlessPlatform::Services()
{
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
