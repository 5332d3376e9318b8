/*
 * Builds the browser's services as members of one object, lends them out as plain pointers, and
 * saves in two steps: preferences to file, then the page's own hook.
 */
#include "platform/web/WebPlatform.h"

#include <emscripten.h>

namespace
{
// The page may not have set the hook; then nothing happens.
EM_JS(void, CwSaveData, (), {
    if (Module.crumbleworksSaveData)
        Module.crumbleworksSaveData();
});
} // namespace

namespace platform
{

WebPlatform::WebPlatform()
    : m_Canvas(CanvasSelector), m_Events(CanvasSelector), m_App(m_Log, m_Events),
      m_Audio(AssetsFolder, m_Log), m_Files(DataFolder),
      m_Preferences(std::filesystem::path(DataFolder) / FilePreferences::DefaultFileName, &m_Log),
      m_EventLog(DataFolder), m_Analytics(m_EventLog), m_SocialSdk(m_EventLog, m_Log)
{
    // The event source starts at ratio 1, so without this early taps on a dense screen would land
    // in the wrong place.
    m_Events.SetPixelRatio(m_Canvas.PixelRatio());
}

PlatformServices WebPlatform::Services()
{
    // The pointers are valid only while this object lives and stays where it is.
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

void WebPlatform::SaveData()
{
    // Flushed first, so the data handed over includes the latest preferences.
    m_Preferences.Flush();
    CwSaveData();
}

} // namespace platform
