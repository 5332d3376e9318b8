#pragma once
// Engine: owns the scenes, clocks, routines and tweens, and runs the frame.
//
// A frame, in this order:
//   1. Input hooks      (platform events, the UI event system)
//   2. SceneLoad hooks  (finished background loads: instantiate, wake, notify)
//   3. Start of newly enabled components
//   4. Update of active components (a snapshot: components enabled during the
//      frame update from the next one)
//   5. routines that are due
//   6. tweens and delayed calls, then LateUpdate hooks (animators, particles:
//      they see the poses and parameters of the whole frame)
//   7. deferred destruction - last, because anything before it may expect a
//      destroyed object to still be there this frame
//   8. Render hooks (none headless)
//
// One Engine is current at a time (Current()); it is what services, lookups
// and the tween helpers reach. Main thread only.

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/event/Callback.h"
#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine
{

class SceneLoading;

enum class FramePhase
{
    Input,
    SceneLoad,
    LateUpdate,
    Render,
    Count,
};

// Base of engine-wide helpers that subsystems keep per engine (see GetSystem).
class EngineSystem
{
public:
    virtual ~EngineSystem() = default;
};

class Engine
{
public:
    explicit Engine(std::uint64_t randomSeed = 0x5EED);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    Time& GetTime() { return m_Time; }
    Random& GetRandom() { return m_Random; }
    TweenManager& Tweens() { return m_Tweens; }
    RoutineScheduler& Routines() { return m_Routines; }
    SceneManager& Scenes() { return m_Scenes; }
    // Background scene loads and unloads, asset release.
    SceneLoading& SceneLoads() { return *m_SceneLoads; }

    // The engine's one T (an EngineSystem constructed from Engine&), made on
    // first use and kept until the engine goes, after its scenes.
    template <class T>
    T& GetSystem()
    {
        static const char tag = 0;
        for (auto& [key, system] : m_Systems)
        {
            if (key == &tag)
            {
                return static_cast<T&>(*system);
            }
        }
        m_Systems.emplace_back(&tag, std::make_unique<T>(*this));
        return static_cast<T&>(*m_Systems.back().second);
    }

    // Runs one frame that lasted `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);

    // Work that engine subsystems and backends add to a step of the frame.
    // A hook may add or remove hooks: one removed before its turn does not run,
    // every other one still does.
    void AddFrameHook(FramePhase phase, Action hook);
    void RemoveFrameHook(FramePhase phase, const Action& hook);

    // ---- Objects
    // Deep copy of a template tree. References inside the tree point to the
    // copies, references outside stay. With no parent the copy becomes a root
    // of SceneManager::SpawnScene (the active scene). It wakes at once when it
    // lands in a loaded scene, after its pose is set; under a parent that is
    // being destroyed it never wakes and goes with that parent.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Copies the component's object; returns the copy's counterpart of the component.
    template <class T>
    T& Instantiate(const T& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr)
    {
        Component* counterpart = nullptr;
        InstantiateTree(original.GetGameObject(), parent, &position, &rotation, &original, &counterpart);
        return *static_cast<T*>(counterpart);
    }
    template <class T>
    T& Instantiate(const T& original, Transform* parent = nullptr)
    {
        Component* counterpart = nullptr;
        InstantiateTree(original.GetGameObject(), parent, nullptr, nullptr, &original, &counterpart);
        return *static_cast<T*>(counterpart);
    }

    // Destroyed at the end of the frame (step 7). Safe to call twice.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // At once; for tools and scene unloads, not for game code mid-frame.
    // Handles read null when it returns; the memory goes when the outermost
    // engine call that may still hold it returns.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // ---- App life cycle, delivered to every live component.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();
    Event<bool> ApplicationPaused;
    Event<> ApplicationQuitting;

    // True while a renderer draws the scenes (set by whoever presents them).
    // Headless, nobody sees poses, so animators may skip posing transforms.
    bool IsPresenting() const { return m_Presenting; }
    void SetPresenting(bool presenting) { m_Presenting = presenting; }

    // ---- Called by GameObject, Component and SceneManager (life cycle rules).
    void OnAttached(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void WakeScene(Scene& scene);
    // Destroys every root object of the scene, and those made while it runs.
    void DestroySceneObjects(Scene& scene);
    RoutineHandle StartRoutine(Component& owner, Routine routine);

    // ---- When the next frame has work (a window sleeps on a still screen)
    // Real seconds from now until the engine has work due that may change
    // something: 0 when the next frame has some (a tween that moves, a
    // routine waiting a frame, a component to start or to destroy, a scene
    // load, a frame asked for); else the time to the earliest timed routine
    // wait, tween delay, delayed call or asked-for time (game-time ones
    // through the time scale: none while it is 0); infinity when only input
    // or the app can bring a change.
    // Update methods and routine conditions (WaitUntil) count as acting only
    // on change (input, events, other work); one that acts at a time of its
    // own, or animates every frame, says so with RequestFrame / RequestFrameAt*.
    double SecondsUntilWork() const;
    // Asked during a frame, for after it; forgotten when the next frame starts.
    void RequestFrame() { m_WorkAtRealTime = m_Time.RealTime(); }
    void RequestFrameAtGameTime(double gameTime);
    void RequestFrameAtRealTime(double realTime);

    // Number of components that get Update (tests, benchmarks).
    std::size_t UpdateCount() const { return m_UpdateList.size() - m_UpdateHoles; }

private:
    class WalkScope;
    // A step's hooks run where they are, not from copies: while the step
    // runs the list neither grows nor shrinks. Hooks added meanwhile wait in
    // Added and join (and run) after the others; hooks removed meanwhile are
    // only marked, and leave when the step ends.
    struct Hook
    {
        Action Call;
        bool Removed = false;
    };
    struct HookList
    {
        std::vector<Hook> Hooks;
        std::vector<Action> Added;
        std::size_t Next = 0; // the next to run while the step runs
        bool Running = false;
        bool HasRemoved = false;
    };

    GameObject& InstantiateTree(const GameObject& original, Transform* parent, const glm::vec3* position,
                                const glm::quat* rotation, const Component* wanted, Component** counterpart);

    bool CanWake(const Component& component) const;
    bool ShouldBeLive(const Component& component) const;
    void Wake(std::vector<Component*>& components);
    void CollectToWake(GameObject& object, std::vector<Component*>& out);
    void Disable(Component& component);
    void RefreshHierarchyActive(GameObject& object, bool parentActive, std::vector<Component*>& toWake);
    static void MarkTree(GameObject& object);
    void DestroyMarked(GameObject& object);
    void Retire(Component& component);
    bool RetireTree(GameObject& object);
    void Bury(GameObject& object);
    void Sweep(Component& component);
    void SweepTree(GameObject& object);
    void FreeDead();
    void AddToUpdate(Component& component);
    void RemoveFromUpdate(Component& component);
    void RunStarts();
    void RunUpdates();
    void RunHooks(FramePhase phase);
    void FlushDestroyed();
    template <class Visit>
    void ForEachLiveComponent(Visit visit);

    Time m_Time;
    Random m_Random;
    TweenManager m_Tweens;
    RoutineScheduler m_Routines;
    SceneManager m_Scenes;
    std::array<HookList, static_cast<std::size_t>(FramePhase::Count)> m_Hooks;

    std::vector<Component*> m_UpdateList; // null holes are compacted after the update step
    std::size_t m_UpdateHoles = 0;
    bool m_Updating = false;
    std::vector<Ref<Component>> m_PendingStart;
    std::vector<Ref<Object>> m_DestroyQueue;
    // What the life-cycle walks in progress still have to visit, each walk its
    // own tail: a handler may change the hierarchy under a walk.
    std::vector<Ref<Object>> m_WalkStack;
    // Destroyed, handles released, freed once no walk is in progress.
    std::vector<std::unique_ptr<GameObject>> m_DeadObjects;
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
    int m_WalkDepth = 0;
    bool m_ShuttingDown = false; // the engine is going: nothing wakes any more
    bool m_Presenting = false;
    // Asked-for frames (RequestFrame*), earliest first: +infinity when none.
    double m_WorkAtGameTime = std::numeric_limits<double>::infinity();
    double m_WorkAtRealTime = std::numeric_limits<double>::infinity();
    std::vector<std::pair<const void*, std::unique_ptr<EngineSystem>>> m_Systems;
    std::unique_ptr<SceneLoading> m_SceneLoads; // last: it goes first, while the rest still stands

    friend class Component;
};

// Shorthands for the current engine.
inline void Destroy(GameObject& object)
{
    Engine::Current().Destroy(object);
}
inline void Destroy(Component& component)
{
    Engine::Current().Destroy(component);
}

} // namespace engine
