/*
 * Brings the current engine up, steps it frame by frame and takes it down again. Frame starts the
 * clock, then runs the hook lists of its phases around the starts, updates, routines, tweens and
 * deferred destruction. Hooks may edit the list that is running them: additions and removals are
 * held back meanwhile, and RunHooks settles them. App pause and quit go to the live components
 * through a snapshot of handles, then to the engine's own events.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneLoading.h"

#include <cassert>

namespace engine
{

namespace
{
Engine* CurrentEngine = nullptr;
}

// Members are built in declaration order, so the clock and the random source exist before the
// tweens and routines that are given them. SceneLoading receives the engine itself and is made
// last, once the members before it stand and Current() already answers.
Engine::Engine(std::uint64_t randomSeed)
    : m_Random(randomSeed), m_Tweens(m_Time, m_Random), m_Routines(m_Time, m_Tweens), m_Scenes(*this)
{
    assert(CurrentEngine == nullptr && "only one Engine may exist at a time");
    CurrentEngine = this;
    m_SceneLoads = std::make_unique<SceneLoading>(*this);
}

Engine::~Engine()
{
    // Scenes go with their life-cycle callbacks, while services can still be
    // found. Nothing wakes from here on, so whatever OnDestroy spawns goes
    // quietly and the teardown always ends.
    m_ShuttingDown = true;
    m_Scenes.UnloadAll();
    // After the scenes, so that tweens started by their OnDestroy handlers go too.
    m_Tweens.KillAll();
    CurrentEngine = nullptr;
}

Engine& Engine::Current()
{
    assert(CurrentEngine != nullptr && "no Engine exists: create one before using objects");
    return *CurrentEngine;
}

Engine* Engine::TryCurrent()
{
    return CurrentEngine;
}

void Engine::AddFrameHook(FramePhase phase, Action hook)
{
    HookList& list = m_Hooks[static_cast<std::size_t>(phase)];
    if (list.Running)
    {
        // Growing Hooks now could reallocate it and move the Action that is being called.
        list.Added.push_back(std::move(hook));
        return;
    }
    list.Hooks.push_back({std::move(hook)});
}

// Takes out at most one match, the newest: waiting additions first, then the list from its end.
// With A, B, A in the list, removing A leaves A, B; without a match nothing changes.
void Engine::RemoveFrameHook(FramePhase phase, const Action& hook)
{
    HookList& list = m_Hooks[static_cast<std::size_t>(phase)];
    for (std::size_t i = list.Added.size(); i-- > 0;)
    {
        if (list.Added[i] == hook)
        {
            list.Added.erase(list.Added.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    for (std::size_t i = list.Hooks.size(); i-- > 0;)
    {
        // Marked hooks stay in the list until the step ends. Passing over them lets a second
        // removal of an equal hook mark the next older entry instead of the same one again.
        if (list.Hooks[i].Removed || !(list.Hooks[i].Call == hook))
        {
            continue;
        }
        if (list.Running)
        {
            list.Hooks[i].Removed = true; // it may be the one running now
            list.HasRemoved = true;
        }
        else
        {
            list.Hooks.erase(list.Hooks.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void Engine::RunHooks(FramePhase phase)
{
    HookList& list = m_Hooks[static_cast<std::size_t>(phase)];
    list.Running = true;
    for (list.Next = 0;;)
    {
        if (list.Next == list.Hooks.size())
        {
            // If the first of two hooks adds C, Next reaches 2, C joins as entry 2 and still runs
            // in this step. No hook is being called here, so the list may reallocate.
            if (list.Added.empty())
            {
                break;
            }
            // None of the list runs now: the added ones can join it.
            for (Action& added : list.Added)
            {
                list.Hooks.push_back({std::move(added)});
            }
            list.Added.clear();
            continue;
        }
        const Hook& hook = list.Hooks[list.Next++];
        if (!hook.Removed)
        {
            hook.Call();
        }
    }
    list.Running = false;
    if (list.HasRemoved)
    {
        std::erase_if(list.Hooks, [](const Hook& hook) { return hook.Removed; });
        list.HasRemoved = false;
    }
}

void Engine::Frame(double realDeltaSeconds)
{
    m_Time.BeginFrame(realDeltaSeconds);
    // Cleared before the first hook, so that requests made during this frame survive for
    // SecondsUntilWork to read afterwards.
    m_WorkAtGameTime = std::numeric_limits<double>::infinity(); // asked for by the frame before
    m_WorkAtRealTime = std::numeric_limits<double>::infinity();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::SceneLoad);
    RunStarts();
    RunUpdates();
    m_Routines.ResumeDue();
    m_Tweens.Step();
    RunHooks(FramePhase::LateUpdate);
    FlushDestroyed();
    RunHooks(FramePhase::Render);
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine)
{
    if (owner.m_GameObject != nullptr && owner.m_GameObject->GetScene() != nullptr &&
        owner.m_GameObject->GetScene()->State() == SceneState::Template)
    {
        Log::Error("a routine was started on template object '" + owner.m_GameObject->Name() +
                   "': templates run no routines, only their copies do");
        return {};
    }
    // The component's own enabled flag is not asked: a disabled component on an active object may
    // start routines. They hang on its m_RoutineHead, through which deactivation and destruction
    // end them.
    if (owner.m_GameObject == nullptr || !owner.m_GameObject->ActiveInHierarchy() || owner.m_Destroyed)
    {
        return {}; // routines run only on active objects
    }
    return m_Routines.Start(std::move(routine), owner.Id(), owner.m_RoutineHead);
}

template <class Visit>
void Engine::ForEachLiveComponent(Visit visit)
{
    // Gathered first: a handler may change the scenes.
    std::vector<Ref<Component>> live;
    struct Walk
    {
        static void Tree(const GameObject& object, std::vector<Ref<Component>>& out)
        {
            // Nothing below an inactive object is active, so the whole branch can be skipped.
            if (!object.ActiveInHierarchy())
            {
                return;
            }
            for (const auto& component : object.m_Components)
            {
                if (component->m_Live)
                {
                    out.emplace_back(component.get());
                }
            }
            for (const auto& child : object.m_Transform.m_Children)
            {
                Tree(*child, out);
            }
        }
    };
    m_Scenes.ForEachLoaded(
        [&](const Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                Walk::Tree(*root, live);
            }
        });
    for (const Ref<Component>& component : live)
    {
        // Judged again at its turn: a component that an earlier handler disabled or destroyed is
        // passed over.
        if (Component* c = component.Get(); c != nullptr && c->m_Live)
        {
            visit(*c);
        }
    }
}

void Engine::NotifyApplicationPause(bool paused)
{
    ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
    ApplicationPaused.Raise(paused);
}

void Engine::NotifyApplicationQuit()
{
    ForEachLiveComponent([&](Component& c) { c.OnApplicationQuit(); });
    ApplicationQuitting.Raise();
}

} // namespace engine
