/*
 * Assembles the headless services over one of three storage choices and hands them out as a table
 * of pointers. The constructors differ only in the folder, file store and preferences they set up.
 * The pointers lead into this object, so the table must not be used after it is gone.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace platform
{

// Members are built in declaration order, so the temp folder exists before its path is copied. It
// is also destroyed last, after the preferences that may still write into it.
HeadlessPlatform::HeadlessPlatform()
    : m_OwnedFolder(TempFolder::InMemory()), m_DataFolder(m_OwnedFolder->Path()), m_App(&m_Events),
      m_Files(std::make_unique<FolderFileStore>(m_DataFolder, Flush::None)),
      m_Preferences(
          std::make_unique<FilePreferences>(m_DataFolder / FilePreferences::DefaultFileName, &m_Log))
{
}

HeadlessPlatform::HeadlessPlatform(const std::filesystem::path& dataFolder)
    : m_DataFolder(dataFolder), m_App(&m_Events), m_Files(std::make_unique<FolderFileStore>(m_DataFolder)),
      m_Preferences(
          std::make_unique<FilePreferences>(m_DataFolder / FilePreferences::DefaultFileName, &m_Log))
{
}

HeadlessPlatform::HeadlessPlatform(DataInMemory)
    : m_App(&m_Events), m_Files(std::make_unique<MemoryFileStore>()),
      m_Preferences(std::make_unique<MemoryPreferences>())
{
}

PlatformServices HeadlessPlatform::Services()
{
    return PlatformServices{.App = &m_App,
                            .Audio = &m_Audio,
                            .Clock = &m_Clock,
                            .Crypto = &m_Crypto,
                            .Events = &m_Events,
                            .Files = m_Files.get(),
                            .Haptics = &m_Haptics,
                            .Log = &m_Log,
                            .Preferences = m_Preferences.get(),
                            .Analytics = &m_Analytics,
                            .SocialSdk = &m_SocialSdk,
                            .Clipboard = &m_Clipboard};
}

} // namespace platform
