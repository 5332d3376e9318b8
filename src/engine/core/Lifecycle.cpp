// The life-cycle rules of components, in one place.
//
// - A component is live (OnEnable ran, OnDisable not yet) exactly while it is
//   enabled, its object is active in the hierarchy, its scene is loaded and it
//   is not being destroyed.
// - Awake runs once, the first time the object is active in a loaded scene
//   (even if the component itself is disabled); OnEnable follows when it is
//   enabled. Within one wake-up: ascending ExecutionOrder, then creation order.
// - Start runs once, in the Start step of the first frame on which it is live;
//   Update only ever runs after Start.
// - Deactivating an object ends the routines of every component below it.
// - Destroying runs OnDisable (if live), then OnDestroy (if awake), ends the
//   routines and kills the tweens of each component and object of the subtree.
//
// Re-entrancy: every callback may add, move, activate, deactivate or destroy
// anything, including what the walk that called it is visiting. So the walks
// settle the flags first and call out afterwards, visit snapshots of handles
// (m_WalkStack) that are re-checked after each call, and never free memory
// while one of them runs: a destroyed object's handles read null at once, its
// memory waits in m_DeadObjects until the outermost walk returns.

#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine
{

// Held by every walk that calls out while it holds raw references into the
// hierarchy; the dead are freed when the outermost one ends.
class Engine::WalkScope
{
public:
    explicit WalkScope(Engine& engine) : m_Engine(engine) { ++m_Engine.m_WalkDepth; }
    ~WalkScope()
    {
        if (--m_Engine.m_WalkDepth == 0)
        {
            m_Engine.FreeDead();
        }
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    Engine& m_Engine;
};

bool Engine::CanWake(const Component& component) const
{
    const GameObject* object = component.m_GameObject;
    return !m_ShuttingDown && !component.m_BeingDestroyed && !component.m_Destroyed && object != nullptr &&
           object->ActiveInHierarchy() && !object->m_BeingDestroyed && object->GetScene() != nullptr &&
           object->GetScene()->IsLoaded();
}

bool Engine::ShouldBeLive(const Component& component) const
{
    return component.m_Enabled && CanWake(component);
}

void Engine::CollectToWake(GameObject& object, std::vector<Component*>& out)
{
    if (!object.ActiveInHierarchy() || object.m_BeingDestroyed)
    {
        return;
    }
    for (const auto& component : object.m_Components)
    {
        if (!component->m_Destroyed && (!component->m_Awoken || (component->m_Enabled && !component->m_Live)))
        {
            out.push_back(component.get());
        }
    }
    for (const auto& child : object.m_Transform.m_Children)
    {
        CollectToWake(*child, out);
    }
}

void Engine::Wake(std::vector<Component*>& components)
{
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b)
                     {
                         const int orderA = a->ExecutionOrder();
                         const int orderB = b->ExecutionOrder();
                         return orderA != orderB ? orderA < orderB : a->m_Sequence < b->m_Sequence;
                     });
    // Handlers may destroy or deactivate what comes later: hold handles.
    std::vector<Ref<Component>> order(components.begin(), components.end());
    for (const Ref<Component>& handle : order)
    {
        Component* component = handle.Get();
        if (component == nullptr)
        {
            continue;
        }
        if (!CanWake(*component))
        {
            continue;
        }
        if (!component->m_Awoken)
        {
            component->m_Awoken = true;
            component->Awake();
        }
        if (handle.Get() != nullptr && ShouldBeLive(*component) && !component->m_Live)
        {
            component->m_Live = true;
            AddToUpdate(*component);
            if (!component->m_Started)
            {
                m_PendingStart.emplace_back(component);
            }
            component->OnEnable();
        }
    }
}

void Engine::WakeScene(Scene& scene)
{
    std::vector<Component*> toWake;
    for (const auto& root : scene.m_Roots)
    {
        CollectToWake(*root, toWake);
    }
    Wake(toWake);
}

void Engine::OnAttached(Component& component)
{
    GameObject& object = *component.m_GameObject;
    if (object.ActiveInHierarchy() && object.GetScene() != nullptr && object.GetScene()->IsLoaded())
    {
        std::vector<Component*> one{&component};
        Wake(one);
    }
}

void Engine::OnEnabledChanged(Component& component)
{
    if (component.m_Enabled)
    {
        if (!component.m_Live && component.m_Awoken && ShouldBeLive(component))
        {
            component.m_Live = true;
            AddToUpdate(component);
            if (!component.m_Started)
            {
                m_PendingStart.emplace_back(&component);
            }
            component.OnEnable();
        }
        return;
    }
    if (component.m_Live)
    {
        Disable(component);
    }
}

void Engine::Disable(Component& component)
{
    component.m_Live = false;
    RemoveFromUpdate(component);
    component.OnDisable();
}

// Sets the flags of the subtree without calling out: the components of
// objects that go inactive are pushed on m_WalkStack, those that may wake go
// to toWake.
void Engine::RefreshHierarchyActive(GameObject& object, bool parentActive, std::vector<Component*>& toWake)
{
    const bool active = parentActive && object.m_ActiveSelf;
    if (active == object.m_ActiveInHierarchy)
    {
        if (active)
        {
            CollectToWake(object, toWake); // e.g. moved into a loaded scene
        }
        return;
    }
    object.m_ActiveInHierarchy = active;
    for (const auto& component : object.m_Components)
    {
        if (!active)
        {
            m_WalkStack.emplace_back(component.get());
        }
        else if (!component->m_Destroyed &&
                 (!component->m_Awoken || (component->m_Enabled && !component->m_Live)))
        {
            toWake.push_back(component.get());
        }
    }
    for (const auto& child : object.m_Transform.m_Children)
    {
        RefreshHierarchyActive(*child, active, toWake);
    }
}

void Engine::OnActiveChanged(GameObject& object)
{
    WalkScope scope(*this);
    const Transform* parent = object.m_Transform.Parent();
    const bool parentActive = parent == nullptr || parent->GetGameObject().ActiveInHierarchy();
    std::vector<Component*> toWake;
    const std::size_t first = m_WalkStack.size();
    RefreshHierarchyActive(object, parentActive, toWake);
    const std::size_t last = m_WalkStack.size();
    // The flags are settled; each OnDisable may change them again (turn an
    // ancestor back on, move or destroy what comes later), so each component
    // is judged as its turn comes.
    for (std::size_t i = first; i < last; ++i)
    {
        auto* component = static_cast<Component*>(m_WalkStack[i].Get());
        if (component == nullptr)
        {
            continue;
        }
        if (component->m_Live && !ShouldBeLive(*component))
        {
            Disable(*component);
        }
        if (m_WalkStack[i].Get() != nullptr && !component->m_GameObject->ActiveInHierarchy())
        {
            m_Routines.StopAll(component->m_RoutineHead);
        }
    }
    m_WalkStack.resize(first);
    if (!toWake.empty())
    {
        Wake(toWake);
    }
}

void Engine::AddToUpdate(Component& component)
{
    if (component.m_UpdateIsEmpty)
    {
        return;
    }
    component.m_UpdateSlot = static_cast<std::int32_t>(m_UpdateList.size());
    m_UpdateList.push_back(&component);
}

void Engine::RemoveFromUpdate(Component& component)
{
    if (component.m_UpdateSlot < 0)
    {
        return;
    }
    m_UpdateList[static_cast<std::size_t>(component.m_UpdateSlot)] = nullptr;
    component.m_UpdateSlot = -1;
    ++m_UpdateHoles;
}

void Engine::RunStarts()
{
    if (m_PendingStart.empty())
    {
        return;
    }
    std::vector<Ref<Component>> starting;
    starting.swap(m_PendingStart);
    for (const Ref<Component>& handle : starting)
    {
        Component* component = handle.Get();
        if (component != nullptr && component->m_Live && !component->m_Started)
        {
            component->m_Started = true;
            component->Start();
        }
    }
    if (m_PendingStart.empty())
    {
        starting.clear();
        m_PendingStart.swap(starting); // keep the capacity
    }
}

void Engine::RunUpdates()
{
    m_Updating = true;
    const std::size_t count = m_UpdateList.size(); // enabled during the step: from the next frame
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = m_UpdateList[i];
        if (component != nullptr && component->m_Started)
        {
            component->Update();
            if (m_UpdateList[i] == component && component->m_UpdateIsEmpty)
            {
                RemoveFromUpdate(*component);
            }
        }
    }
    m_Updating = false;
    if (m_UpdateHoles == 0)
    {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : m_UpdateList)
    {
        if (component != nullptr)
        {
            component->m_UpdateSlot = static_cast<std::int32_t>(kept);
            m_UpdateList[kept++] = component;
        }
    }
    m_UpdateList.resize(kept);
    m_UpdateHoles = 0;
}

// ---- Destruction ----------------------------------------------------------------

void Engine::Destroy(GameObject& object)
{
    m_DestroyQueue.emplace_back(object);
}

void Engine::Destroy(Component& component)
{
    m_DestroyQueue.emplace_back(component);
}

void Engine::FlushDestroyed()
{
    // Handlers of OnDestroy may queue more; those go in this same flush.
    for (std::size_t i = 0; i < m_DestroyQueue.size(); ++i)
    {
        Object* object = m_DestroyQueue[i].Get();
        if (object == nullptr)
        {
            continue; // already gone
        }
        if (auto* gameObject = dynamic_cast<GameObject*>(object))
        {
            DestroyImmediate(*gameObject);
        }
        else if (auto* component = dynamic_cast<Component*>(object))
        {
            DestroyImmediate(*component);
        }
    }
    m_DestroyQueue.clear();
}

void Engine::MarkTree(GameObject& object)
{
    object.m_BeingDestroyed = true;
    for (const auto& child : object.m_Transform.m_Children)
    {
        MarkTree(*child);
    }
}

void Engine::Retire(Component& component)
{
    if (component.m_BeingDestroyed)
    {
        return; // already on its way out, from further up the stack
    }
    component.m_BeingDestroyed = true;
    if (component.m_Live)
    {
        Disable(component);
    }
    m_Routines.OwnerDestroyed(component.m_RoutineHead);
    m_Tweens.KillTweensOf(component);
    if (component.m_Awoken && !component.m_Destroyed)
    {
        component.m_Destroyed = true;
        component.OnDestroy();
    }
    component.m_Destroyed = true;
    if (component.ObjectMarks() != 0)
    {
        HierarchyEpoch::Bump();
    }
    m_Routines.OwnerDestroyed(component.m_RoutineHead); // OnDestroy may have started one
}

// One pass over a marked subtree; true if it retired anything (whose handlers
// may have added more to the tree).
bool Engine::RetireTree(GameObject& object)
{
    bool retired = false;
    const std::size_t base = m_WalkStack.size();
    for (const auto& component : object.m_Components)
    {
        if (!component->m_BeingDestroyed)
        {
            m_WalkStack.emplace_back(component.get());
        }
    }
    const std::size_t firstChild = m_WalkStack.size();
    for (const auto& child : object.m_Transform.m_Children)
    {
        m_WalkStack.emplace_back(child.get());
    }
    const std::size_t end = m_WalkStack.size();
    for (std::size_t i = base; i < firstChild; ++i)
    {
        auto* component = static_cast<Component*>(m_WalkStack[i].Get());
        if (component != nullptr && !component->m_BeingDestroyed)
        {
            Retire(*component);
            retired = true;
        }
    }
    m_Tweens.KillTweensOf(object);
    for (std::size_t i = firstChild; i < end; ++i)
    {
        auto* child = static_cast<GameObject*>(m_WalkStack[i].Get());
        if (child != nullptr && child->m_Transform.m_Parent == &object.m_Transform)
        {
            retired = RetireTree(*child) || retired;
        }
    }
    m_WalkStack.resize(base);
    return retired;
}

// Takes the retired tree out of the hierarchy and releases its handles.
void Engine::Bury(GameObject& object)
{
    struct Release
    {
        static void Tree(GameObject& o)
        {
            for (const auto& component : o.m_Components)
            {
                component->ReleaseHandle();
            }
            o.ReleaseHandle();
            for (const auto& child : o.m_Transform.m_Children)
            {
                Tree(*child);
            }
        }
    };
    auto& siblings = object.m_Transform.Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    assert(it != siblings.end() && "a destroyed object was not found under its parent");
    m_DeadObjects.push_back(std::move(*it));
    siblings.erase(it);
    Release::Tree(object);
}

void Engine::DestroyMarked(GameObject& object)
{
    // Handlers may add to the dying tree: passes until one calls nobody. Only
    // what was awake calls out, and nothing in a marked tree wakes, so it ends.
    while (!object.HandleReleased() && RetireTree(object))
    {
    }
    if (!object.HandleReleased()) // else an ancestor went meanwhile and took it along
    {
        Bury(object);
    }
}

void Engine::DestroyImmediate(GameObject& object)
{
    if (object.m_BeingDestroyed)
    {
        return; // on its way out already; that walk finishes it
    }
    WalkScope scope(*this);
    // The whole subtree first: handlers can neither destroy parts of it twice
    // nor move anything into or out of it.
    MarkTree(object);
    DestroyMarked(object);
}

void Engine::DestroyImmediate(Component& component)
{
    if (component.m_BeingDestroyed)
    {
        return;
    }
    WalkScope scope(*this);
    Retire(component);
    if (component.HandleReleased())
    {
        return; // its object went meanwhile and took it along
    }
    auto& components = component.m_GameObject->m_Components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != components.end())
    {
        m_DeadComponents.push_back(std::move(*it));
        components.erase(it);
        component.m_GameObject->RefreshMarks();
    }
    component.ReleaseHandle();
}

void Engine::DestroySceneObjects(Scene& scene)
{
    // All marked first: nothing moves into or out of a scene that goes.
    for (const auto& root : scene.m_Roots)
    {
        MarkTree(*root);
    }
    // Roots made meanwhile never wake (the scene is no longer loaded), so
    // they call nobody and the loop ends.
    while (!scene.m_Roots.empty())
    {
        WalkScope scope(*this);
        GameObject& root = *scene.m_Roots.back();
        if (!root.m_BeingDestroyed)
        {
            MarkTree(root);
        }
        DestroyMarked(root);
    }
}

// Whatever was added to the dead after they were buried never woke; it still
// must not leave routines or tweens behind.
void Engine::Sweep(Component& component)
{
    component.m_BeingDestroyed = true;
    component.m_Destroyed = true;
    if (component.ObjectMarks() != 0)
    {
        HierarchyEpoch::Bump();
    }
    m_Routines.OwnerDestroyed(component.m_RoutineHead);
    m_Tweens.KillTweensOf(component);
}

void Engine::SweepTree(GameObject& object)
{
    for (const auto& component : object.m_Components)
    {
        Sweep(*component);
    }
    m_Tweens.KillTweensOf(object);
    for (const auto& child : object.m_Transform.m_Children)
    {
        SweepTree(*child);
    }
}

void Engine::FreeDead()
{
    ++m_WalkDepth; // a destructor that destroys more adds to the lists, not to this loop's stack
    while (!m_DeadObjects.empty() || !m_DeadComponents.empty())
    {
        if (!m_DeadComponents.empty())
        {
            std::unique_ptr<Component> dead = std::move(m_DeadComponents.back());
            m_DeadComponents.pop_back();
            Sweep(*dead);
            dead.reset();
            continue;
        }
        std::unique_ptr<GameObject> dead = std::move(m_DeadObjects.back());
        m_DeadObjects.pop_back();
        SweepTree(*dead);
        dead.reset();
    }
    --m_WalkDepth;
}

} // namespace engine
