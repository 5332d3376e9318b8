#pragma once
// SceneLoading: loads and unloads scenes by name in the background.
//
//   auto op = engine.SceneLoads().LoadSceneAsync("Forest", LoadSceneMode::Additive);
//   engine.SceneLoads().SceneLoaded.Subscribe(this, &Loader::OnSceneLoaded);
//
// A scene file is read and parsed on a worker thread into a plain description;
// a later frame, in the SceneLoad step on the main thread, builds the scene
// whole, wakes it and raises SceneLoaded once. Scenes from builder functions
// and unloads complete on a later frame too, never inside the call.
// Operations complete in the order they were started. A failed load logs a
// clear error and completes its operation with that error.

#include "engine/assets/AssetCache.h"
#include "engine/event/Callback.h"
#include "engine/event/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneLibrary.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace engine
{

class Engine;
class Scene;

enum class LoadSceneMode
{
    // Every other loaded scene is unloaded first (objects marked to survive stay).
    Single,
    // Beside the scenes already loaded.
    Additive,
};

class SceneLoading
{
public:
    explicit SceneLoading(Engine& engine);
    ~SceneLoading();
    SceneLoading(const SceneLoading&) = delete;
    SceneLoading& operator=(const SceneLoading&) = delete;

    AsyncOperation LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Additive);
    AsyncOperation UnloadSceneAsync(std::string name);

    // Raised on the main thread when a scene has been built and woken.
    Event<Scene&, LoadSceneMode> SceneLoaded;
    // Raised on the main thread when a scene's objects have been destroyed.
    Event<const std::string&> SceneUnloaded;

    SceneLibrary& Library() { return m_Library; }
    AssetCache& Assets() { return m_Assets; }

    // Releases cached assets nothing references any more; returns how many.
    std::size_t UnloadUnusedAssets() { return m_Assets.UnloadUnusedAssets(); }
    // Hands free heap memory back to the system.
    void CollectMemory() { AssetCache::CollectMemory(); }

    // Deterministic runs (headless driver, tests): the SceneLoad step waits for
    // the worker of the next operation, so a load always completes on the
    // first frame after it was started. Never for an interactive run.
    void SetWaitForBackgroundWork(bool wait) { m_WaitForBackgroundWork = wait; }

    // Operations started and not yet completed.
    std::size_t PendingCount() const { return m_Pending.size(); }

private:
    struct Pending;

    void OnSceneLoadStep();
    bool CompleteLoad(Pending& pending);
    void CompleteUnload(Pending& pending);
    void Fail(Pending& pending, std::string message);

    Engine& m_Engine;
    SceneLibrary m_Library;
    AssetCache m_Assets;
    std::deque<std::unique_ptr<Pending>> m_Pending;
    Action m_Hook;
    bool m_WaitForBackgroundWork = false;
};

} // namespace engine
