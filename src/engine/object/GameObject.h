#pragma once
// GameObject: a named node of a scene with a Transform and components.
//
// Objects are made by Scene::CreateGameObject, GameObject::CreateChild or
// Instantiate, and go away through Engine::Destroy (end of frame) or
// DestroyImmediate. The object owns its components and, through its Transform,
// its children.

#include "engine/object/Component.h"
#include "engine/object/HierarchyEpoch.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeTest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

class Scene;

// Bits an object carries for the kinds of component it may hold, so that the
// walks the engine makes every frame (the UI groups above a button, the root
// canvas of an element, the cameras of a scene) skip the objects without one
// and make no type test per component. A bit may stay set after its
// component was destroyed (the lookup then finds none); it is never missing.
enum ObjectMark : std::uint8_t
{
    MarkUIGroup = 1 << 0,
    MarkCanvas = 1 << 1,
    MarkCamera = 1 << 2,
    MarkButton = 1 << 3, // its state reads the UI groups above it
    MarkGraphic = 1 << 4,
};

class GameObject final : public Object
{
public:
    explicit GameObject(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene* GetScene() const { return m_Scene; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Deactivating ends the routines of every component below; activating
    // wakes components that never were.
    void SetActive(bool active);

    // A new child object at local origin.
    GameObject& CreateChild(std::string name);

    // Adds a component; it wakes at once when the object is active in a loaded scene.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        if constexpr (std::is_copy_constructible_v<T>)
        {
            component->m_Cloner = [](const Component& original) -> std::unique_ptr<Component>
            { return std::make_unique<T>(static_cast<const T&>(original)); };
        }
        Attach(std::move(component));
        return result;
    }

    // First component of type T (or derived), or null.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : m_Components)
        {
            if (!component->m_Destroyed)
            {
                if (T* match = detail::As<T>(component.get()))
                {
                    return match;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : m_Components)
        {
            if (!component->m_Destroyed)
            {
                if (T* match = detail::As<T>(component.get()))
                {
                    out.push_back(match);
                }
            }
        }
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveInHierarchy)
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (const auto& child : m_Transform.m_Children)
        {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveInHierarchy)
        {
            return;
        }
        GetComponents(out);
        for (const auto& child : m_Transform.m_Children)
        {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    // The ObjectMark bits of the components it holds (see ObjectMark).
    bool HasMark(ObjectMark mark) const { return (m_Marks & mark) != 0; }
    // Recomputes the marks from the components; called when they change.
    void RefreshMarks();
    // Some object of its subtree (itself included) carries a mark: moving it
    // can change what the marked walks find (see HierarchyEpoch).
    bool TreeHasMarks() const;

    // Root objects only: the object is kept (moved to the persistent scene)
    // when its scene unloads.
    void MarkSurvivesUnload() { m_SurvivesUnload = true; }
    bool SurvivesUnload() const { return m_SurvivesUnload; }

    // Set from the start of its destruction; it then stays destroyed whatever
    // its handlers do, and cannot change parent.
    bool IsBeingDestroyed() const { return m_BeingDestroyed; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);

    std::string m_Name;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    Scene* m_Scene = nullptr;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_SurvivesUnload = false;
    bool m_BeingDestroyed = false;
    std::uint8_t m_Marks = 0;
};

template <class T>
T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}

} // namespace engine
