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

#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine
{

bool Engine::ShouldBeLive(const Component& component) const
{
    const GameObject* object = component.m_GameObject;
    return component.m_Enabled && !component.m_Destroyed && object != nullptr && object->ActiveInHierarchy() &&
           !object->m_BeingDestroyed && object->GetScene() != nullptr && object->GetScene()->IsLoaded();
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
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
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
        const GameObject* object = component->m_GameObject;
        const bool canWake = object->ActiveInHierarchy() && !object->m_BeingDestroyed && object->GetScene() != nullptr &&
                             object->GetScene()->IsLoaded() && !component->m_Destroyed;
        if (!canWake)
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
    if (!active)
    {
        for (const auto& component : object.m_Components)
        {
            if (component->m_Live)
            {
                Disable(*component);
            }
            m_Routines.StopAll(component->m_RoutineHead);
        }
        for (const auto& child : object.m_Transform.m_Children)
        {
            RefreshHierarchyActive(*child, false, toWake);
        }
        return;
    }
    for (const auto& component : object.m_Components)
    {
        if (!component->m_Destroyed && (!component->m_Awoken || (component->m_Enabled && !component->m_Live)))
        {
            toWake.push_back(component.get());
        }
    }
    for (const auto& child : object.m_Transform.m_Children)
    {
        RefreshHierarchyActive(*child, true, toWake);
    }
}

void Engine::OnActiveChanged(GameObject& object)
{
    const Transform* parent = object.m_Transform.Parent();
    const bool parentActive = parent == nullptr || parent->GetGameObject().ActiveInHierarchy();
    std::vector<Component*> toWake;
    RefreshHierarchyActive(object, parentActive, toWake);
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

void Engine::Destroy(GameObject& object) { m_DestroyQueue.emplace_back(object); }

void Engine::Destroy(Component& component) { m_DestroyQueue.emplace_back(component); }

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

void Engine::Retire(Component& component)
{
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
    m_Routines.OwnerDestroyed(component.m_RoutineHead); // OnDestroy may have started one
}

void Engine::RetireTree(GameObject& object)
{
    for (std::size_t i = 0; i < object.m_Components.size(); ++i)
    {
        Retire(*object.m_Components[i]);
    }
    m_Tweens.KillTweensOf(object);
    for (std::size_t i = 0; i < object.m_Transform.m_Children.size(); ++i)
    {
        RetireTree(*object.m_Transform.m_Children[i]);
    }
}

void Engine::DestroyImmediate(GameObject& object)
{
    if (object.m_BeingDestroyed)
    {
        return;
    }
    // Mark the whole subtree first, so handlers cannot destroy parts of it twice.
    struct Mark
    {
        static void Tree(GameObject& o)
        {
            o.m_BeingDestroyed = true;
            for (const auto& child : o.m_Transform.m_Children)
            {
                Tree(*child);
            }
        }
    };
    Mark::Tree(object);
    RetireTree(object);

    auto& siblings = object.m_Transform.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    assert(it != siblings.end() && "a destroyed object was not found under its parent");
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
}

void Engine::DestroyImmediate(Component& component)
{
    Retire(component);
    GameObject& object = *component.m_GameObject;
    auto it = std::find_if(object.m_Components.begin(), object.m_Components.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != object.m_Components.end())
    {
        std::unique_ptr<Component> owned = std::move(*it);
        object.m_Components.erase(it);
        owned.reset();
    }
}

} // namespace engine
