/*
 * Gives clips and sources integer ids and passes plays, stops and settings under those ids to the
 * page's CrumbleworksAudio object. LoadClip keeps one id per asset path, so loading a path again
 * returns the same clip without a second load. A path announced through ExpectFile gets its id
 * before the file exists; FileReady then sends the bridge that id with the file's path. Both id
 * counters only go up, so no id is used twice.
 */
#include "platform/web/WebAudio.h"

#include "platform/BasicAudioSource.h"
#include "platform/ILog.h"

#include <emscripten.h>

#include <algorithm>
#include <system_error>

namespace
{
// clang-format off
EM_JS(void, CwAudioLoad, (int clip, const char* path), { CrumbleworksAudio.load(clip, UTF8ToString(path)); });
// shotScale < 0: the source's own clip; else a one-shot at that share of the source's volume.
EM_JS(void, CwAudioPlay, (int source, int clip, int loop, float volume, float pitch, float shotScale), {
    CrumbleworksAudio.play(source, clip, !!loop, volume, pitch, shotScale);
});
EM_JS(void, CwAudioStop, (int source), { CrumbleworksAudio.stop(source); });
EM_JS(void, CwAudioSet, (int source, float volume, float pitch, int loop), {
    CrumbleworksAudio.set(source, volume, pitch, !!loop);
});
EM_JS(int, CwAudioPlaying, (int source), { return CrumbleworksAudio.playing(source) ? 1 : 0; });
// clang-format on

class WebAudioSource final : public platform::BasicAudioSource
{
public:
    explicit WebAudioSource(int id) : m_Id(id) {}
    ~WebAudioSource() override { CwAudioStop(m_Id); }

    void Play() override
    {
        if (Enabled() && Clip().IsValid())
        {
            CwAudioPlay(m_Id, static_cast<int>(Clip().Id), Loop(), Volume(), Pitch(), -1.0f);
        }
    }
    void Stop() override { CwAudioStop(m_Id); }
    bool IsPlaying() const override { return CwAudioPlaying(m_Id) != 0; }
    void PlayOneShot(platform::AudioClip clip, float volumeScale) override
    {
        if (Enabled() && clip.IsValid())
        {
            // Loop is 0 whatever the source's own setting. The max keeps a negative scale from
            // reading as the bridge's "own clip" mark: -0.5 becomes 0, a silent one-shot.
            CwAudioPlay(m_Id, static_cast<int>(clip.Id), 0, Volume(), Pitch(), std::max(0.0f, volumeScale));
        }
    }

protected:
    void OnSettingsChanged() override { CwAudioSet(m_Id, Volume(), Pitch(), Loop()); }

private:
    int m_Id;
};

} // namespace

namespace platform
{

WebAudio::WebAudio(std::filesystem::path assetsFolder, ILog& log)
    : m_AssetsFolder(std::move(assetsFolder)), m_Log(log)
{
}

AudioClip WebAudio::LoadClip(std::string_view assetPath)
{
    const std::string key(assetPath);
    if (auto it = m_Clips.find(key); it != m_Clips.end())
    {
        return it->second;
    }
    if (auto expected = m_Expected.find(key); expected != m_Expected.end())
    {
        // The id is noted in the waiting entry so that FileReady knows which clip to load. Further
        // loads of this path return from m_Clips above.
        const AudioClip clip{m_NextClip++};
        expected->second = clip.Id;
        m_Clips.emplace(key, clip);
        return clip;
    }
    const std::filesystem::path path = m_AssetsFolder / key;
    std::error_code error;
    // Any ".." is refused, even inside a file name. With the error code a failed lookup gives
    // false instead of throwing. A miss is not remembered, so a later call looks again.
    if (key.empty() || key.find("..") != std::string::npos || !std::filesystem::is_regular_file(path, error))
    {
        m_Log.Error("sound '" + key + "' not found in the packaged assets");
        return {};
    }
    const AudioClip clip{m_NextClip++};
    CwAudioLoad(static_cast<int>(clip.Id), path.string().c_str());
    m_Clips.emplace(key, clip);
    return clip;
}

void WebAudio::ExpectFile(std::string_view assetPath)
{
    m_Expected.emplace(std::string(assetPath), 0);
}

void WebAudio::FileReady(std::string_view assetPath)
{
    const auto expected = m_Expected.find(std::string(assetPath));
    if (expected == m_Expected.end())
    {
        return;
    }
    // 0 means nobody loaded the clip while it was awaited. The entry goes all the same, and a
    // later LoadClip then finds the file on disk like any other.
    const std::uint32_t clip = expected->second;
    m_Expected.erase(expected);
    if (clip != 0)
    {
        CwAudioLoad(static_cast<int>(clip), (m_AssetsFolder / std::string(assetPath)).string().c_str());
    }
}

std::unique_ptr<IAudioSource> WebAudio::CreateSource()
{
    return std::make_unique<WebAudioSource>(m_NextSource++);
}

} // namespace platform
