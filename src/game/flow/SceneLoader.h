#pragma once
// SceneLoader: swaps world scenes behind a full-screen splash.
//
// The main scene stays loaded; at most one world scene is loaded beside it,
// additively. Load(name, afterLoading, instant):
//   1. does nothing at all for the scene loaded last (afterLoading never runs);
//   2. shows the splash - at once when instant, else fading in over 1 s - and
//      switches on its tap blocking;
//   3. once opaque: unloads the previous world scene, loads the new one;
//   4. when that scene has loaded: runs afterLoading, releases unused assets,
//      collects memory, and fades the splash out over 1 s. Taps pass again
//      from the start of the fade-out; the object is deactivated at its end.
// Scenes finishing under another name (the main scene itself) change nothing.
// A world scene that fails to load (a broken install; the engine logs why)
// drops afterLoading, hides the splash as after a load and forgets the name,
// so taps pass again and a later Load of the same name tries again.
//
// The loader sits on the splash's own object, which is active only while the
// splash is shown, beside the splash's UI group (its alpha and tap blocking).

#include "engine/event/Callback.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneLoading.h"
#include "engine/ui/UIGroup.h"
#include "game/core/Singleton.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{

class SceneLoader : public Singleton<SceneLoader>
{
public:
    static constexpr float FadeDuration = 1.0f;

    void Load(std::string sceneName, engine::Action afterLoading, bool instant);
    // True when sceneName differs from the scene loaded last (any name differs from none).
    bool CanLoad(std::string_view sceneName) const;

    // The world scene whose loading began last, if any.
    const std::optional<std::string>& LastLoadedScene() const { return m_LastLoadedScene; }

    // The splash's UI group on the loader's own object (looked up on first use), or null.
    engine::ui::UIGroup* SplashScreen();
    // The splash's state: its alpha, whether it catches every tap, whether it is up.
    float SplashAlpha() const { return m_SplashAlpha; }
    bool SplashBlocksTaps() const { return m_SplashBlocksTaps; }
    bool SplashShown() const { return GetGameObject().ActiveSelf(); }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void Show(bool instant, engine::Action callback);
    void Hide(engine::Action callback);
    // Always FadeDuration long: the duration argument is not used.
    void ChangeAlpha(float from, float to, float duration, engine::Action callback);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnLoadCompleted();

    void SetSplashAlpha(float alpha);
    void SetSplashBlocksTaps(bool blocks);

    engine::Ref<engine::ui::UIGroup> m_SplashScreen;
    engine::Action m_AfterLoadingCallback;
    std::optional<std::string> m_LastLoadedScene;
    engine::AsyncOperation m_Loading; // the load of m_LastLoadedScene
    float m_SplashAlpha = 0.0f;
    bool m_SplashBlocksTaps = false;
    bool m_Subscribed = false;
};

} // namespace game
