#pragma once
// Component: the base of everything attached to a GameObject.
//
// Life cycle (enforced by Engine; see engine/core/Lifecycle.cpp):
//   Awake, OnEnable - once the object is active in the hierarchy of a loaded
//                     scene, in ascending ExecutionOrder, then creation order;
//   Start           - once, before the first Update, on the first frame on which
//                     the component is active and enabled;
//   Update          - every frame while active and enabled;
//   OnDisable       - when it stops being active and enabled;
//   OnDestroy       - when destroyed, if it was awake.
// Deactivating the object ends the component's routines; destroying it ends
// them and kills the tweens that target it.

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>

namespace engine
{

class GameObject;
class Transform;
class Engine;

class Component : public Object
{
public:
    Component();
    // A copy (made by Instantiate) keeps the enabled flag and the fields of the
    // derived type; it is not attached and not awake.
    Component(const Component& other);
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return m_Awoken; }
    // OnDestroy ran: lookups no longer find it, though its memory may live on a little.
    bool IsDestroyed() const { return m_Destroyed; }

    // Per-type order of Awake/OnEnable within one wake-up; lower goes first.
    virtual int ExecutionOrder() const { return 0; }
    // The ObjectMark bits this type sets on the object that holds it.
    virtual std::uint8_t ObjectMarks() const { return 0; }

    // Starts a routine on this component; it runs at once to its first
    // suspension. Refused (null handle) while the object is inactive, and on
    // templates (with an error in the log).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    // Defined in GameObject.h.
    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Components that keep this empty version leave the update list after its
    // first call, so thousands of them cost nothing per frame.
    virtual void Update() { m_UpdateIsEmpty = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler; // links member routines that run for others to their component

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* m_GameObject = nullptr;
    Cloner m_Cloner = nullptr;
    std::uint64_t m_Sequence = 0; // creation order, the tie-break of ExecutionOrder
    std::uint32_t m_RoutineHead = 0;
    std::int32_t m_UpdateSlot = -1;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Live = false;           // OnEnable ran and OnDisable has not yet
    bool m_BeingDestroyed = false; // on its way out: never live again
    bool m_Destroyed = false;      // OnDestroy ran (or was not owed)
    bool m_UpdateIsEmpty = false;  // Update is not overridden: never called again
};

} // namespace engine
