/*
 * Runs a change of world scene as a chain of callbacks. Load shows the splash, the end of that
 * step unloads the old scene and starts the new one, and OnSceneLoaded or, after a failure,
 * OnLoadCompleted closes the chain with Hide. m_LastLoadedScene links the steps: it is set as
 * loading starts, picks the matching scene event and refuses a repeated name.
 */
#include "game/flow/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace game
{

void SceneLoader::OnAwake()
{
    engine::Engine::Current().SceneLoads().SceneLoaded.Subscribe(this, &SceneLoader::OnSceneLoaded);
    m_Subscribed = true;
}

void SceneLoader::OnDestroy()
{
    // The flag limits this to an object whose OnAwake ran, and TryCurrent allows for an engine
    // that is already gone.
    if (m_Subscribed)
    {
        if (engine::Engine* engine = engine::Engine::TryCurrent())
        {
            engine->SceneLoads().SceneLoaded.Unsubscribe(this, &SceneLoader::OnSceneLoaded);
        }
        m_Subscribed = false;
    }
}

engine::ui::UIGroup* SceneLoader::SplashScreen()
{
    // A lookup that finds no group is not remembered, so the next call searches again.
    if (!m_SplashScreen)
    {
        m_SplashScreen = GetGameObject().GetComponent<engine::ui::UIGroup>();
    }
    return m_SplashScreen.Get();
}

void SceneLoader::SetSplashAlpha(float alpha)
{
    // The field is set even when there is no UI group, so SplashAlpha still reports the requested
    // value.
    m_SplashAlpha = alpha;
    if (engine::ui::UIGroup* group = SplashScreen())
    {
        group->SetAlpha(alpha);
    }
}

void SceneLoader::SetSplashBlocksTaps(bool blocks)
{
    m_SplashBlocksTaps = blocks;
    if (engine::ui::UIGroup* group = SplashScreen())
    {
        group->SetBlocksRaycasts(blocks);
    }
}

bool SceneLoader::CanLoad(std::string_view sceneName) const
{
    return !m_LastLoadedScene || *m_LastLoadedScene != sceneName;
}

void SceneLoader::Load(std::string sceneName, engine::Action afterLoading, bool instant)
{
    if (!CanLoad(sceneName))
    {
        return;
    }
    // Stored before Show, because an instant Show starts the load before it returns.
    m_AfterLoadingCallback = std::move(afterLoading);
    Show(instant, engine::Action(
                      [this, name = std::move(sceneName)]
                      {
                          engine::SceneLoading& loads = engine::Engine::Current().SceneLoads();
                          // The unload needs the old name, so it comes before the name is
                          // replaced. On the first load there is no world scene to remove.
                          if (m_LastLoadedScene)
                          {
                              loads.UnloadSceneAsync(*m_LastLoadedScene);
                          }
                          // Set before the load starts, because OnSceneLoaded ignores a scene
                          // whose name differs from this one.
                          m_LastLoadedScene = name;
                          m_Loading = loads.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
                          m_Loading.OnCompleted(engine::Action::Bind(this, &SceneLoader::OnLoadCompleted));
                      }));
}

void SceneLoader::Show(bool instant, engine::Action callback)
{
    SetSplashBlocksTaps(true);
    GetGameObject().SetActive(true);
    if (instant)
    {
        SetSplashAlpha(1.0f);
        if (callback)
        {
            callback();
        }
        return;
    }
    // Here the callback waits for the tween to complete, so the scenes are swapped only behind an
    // opaque splash.
    ChangeAlpha(0.0f, 1.0f, FadeDuration, std::move(callback));
}

void SceneLoader::Hide(engine::Action callback)
{
    SetSplashBlocksTaps(false);
    ChangeAlpha(1.0f, 0.0f, FadeDuration,
                engine::Action(
                    [this, callback]
                    {
                        if (callback)
                        {
                            callback();
                        }
                        // Deactivation waits for the end of the fade; done earlier, it would cut
                        // the splash off while still visible.
                        GetGameObject().SetActive(false);
                    }));
}

void SceneLoader::ChangeAlpha(float from, float to, float /*duration*/, engine::Action callback)
{
    engine::Engine::Current()
        .Tweens()
        .Float(from, to, FadeDuration,
               engine::Callback<float>([this](float alpha) { SetSplashAlpha(alpha); }), this)
        .OnComplete(std::move(callback));
}

void SceneLoader::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode /*mode*/)
{
    if (!m_LastLoadedScene || scene.Name() != *m_LastLoadedScene)
    {
        return;
    }
    // Taken out before it runs, so a Load made by the callback keeps its own.
    engine::Action afterLoading = std::move(m_AfterLoadingCallback);
    m_AfterLoadingCallback = engine::Action();
    if (afterLoading)
    {
        afterLoading();
    }
    engine::SceneLoading& loads = engine::Engine::Current().SceneLoads();
    loads.UnloadUnusedAssets();
    loads.CollectMemory();
    Hide(engine::Action());
}

void SceneLoader::OnLoadCompleted()
{
    if (!m_Loading.Failed())
    {
        return; // loaded (OnSceneLoaded has run), or a newer load is under way
    }
    // The engine has logged why. No world scene is loaded now: forget the
    // name so that the same Load can try again, and give the game its taps back.
    m_LastLoadedScene.reset();
    // For a change of world this callback is what sets the current index and raises WorldChanged,
    // so after a failure neither happens.
    m_AfterLoadingCallback = engine::Action();
    Hide(engine::Action());
}

} // namespace game
