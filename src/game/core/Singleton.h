#pragma once
// Singleton<T>: the base of every service of the game.
//
// One live instance per T, reached from anywhere through Instance(). The
// instance is found in the loaded scenes on first use if it has not registered
// itself yet, so a service works even before its own Awake has run. A root
// service object is marked to survive scene unloads. A second component of the
// same type destroys its own object when it wakes.
//
// A service may replace the creation step (Awake) with its own; it is then
// registered only by the lookup and its OnAwake never runs.

#include "engine/core/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game
{

template <class T>
class Singleton : public engine::Component
{
public:
    // The live instance, or null when no active T is in the loaded scenes.
    // Asked many times a frame: the registered instance is one handle check,
    // inline at every call (the whole-program optimiser would call it).
    [[gnu::always_inline]] static T* Instance()
    {
        if (T* live = m_Instance.Get())
        {
            return live;
        }
        return Find();
    }

protected:
    // The creation hook, run once the service is registered.
    virtual void OnAwake() {}

    void Awake() override
    {
        if (m_Instance == nullptr)
        {
            m_Instance = static_cast<T*>(this);
            MarkToSurvive(*this);
            OnAwake();
        }
        else if (m_Instance.Get() != static_cast<T*>(this))
        {
            engine::Engine::Current().Destroy(GetGameObject());
        }
        else
        {
            OnAwake(); // a lookup found this one first; it was marked then
        }
    }

private:
    // No live instance registered: search the loaded scenes.
    [[gnu::noinline]] static T* Find()
    {
        m_Instance = engine::Engine::Current().Scenes().FindFirstActive<T>();
        T* found = m_Instance.Get();
        if (found != nullptr)
        {
            MarkToSurvive(*found);
        }
        return found;
    }

    static void MarkToSurvive(engine::Component& component)
    {
        engine::GameObject& object = component.GetGameObject();
        if (object.GetTransform().Parent() == nullptr)
        {
            object.MarkSurvivesUnload();
        }
    }

    // Never cleared: a destroyed instance reads as null, so the next lookup searches again.
    static inline engine::Ref<T> m_Instance;
};

} // namespace game
