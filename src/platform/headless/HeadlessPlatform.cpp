#include "platform/headless/HeadlessPlatform.h"

namespace platform
{

HeadlessPlatform::HeadlessPlatform()
    : m_OwnedFolder(std::in_place), m_DataFolder(m_OwnedFolder->Path()), m_App(&m_Events),
      m_Files(m_DataFolder), m_Preferences(m_DataFolder / FilePreferences::DefaultFileName, &m_Log)
{
}

HeadlessPlatform::HeadlessPlatform(const std::filesystem::path& dataFolder)
    : m_DataFolder(dataFolder), m_App(&m_Events), m_Files(m_DataFolder),
      m_Preferences(m_DataFolder / FilePreferences::DefaultFileName, &m_Log)
{
}

PlatformServices HeadlessPlatform::Services()
{
    PlatformServices services{&m_App,   &m_Audio,   &m_Clock, &m_Events,
                              &m_Files, &m_Haptics, &m_Log,   &m_Preferences};
    services.Analytics = &m_Analytics;
    services.SocialSdk = &m_SocialSdk;
    return services;
}

} // namespace platform
