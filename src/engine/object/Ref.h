#pragma once
// Ref<T>: a weak handle to an Object that reads as null once the object is
// destroyed. Keep Refs across frames; raw pointers only for the length of a call.
//
// While Instantiate copies a template tree, every Ref set meanwhile (copied,
// assigned or made from an object) is recorded, so that Refs pointing inside
// the copied tree can be remapped to the copies afterwards (see CloneContext).

#include "engine/object/Object.h"
#include "engine/object/RefTracker.h"

#include <cassert>
#include <concepts>
#include <cstddef>

namespace engine
{

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Id(object != nullptr ? object->Id() : ObjectId{}) { TrackForClone(); }
    Ref(T& object) : m_Id(object.Id()) { TrackForClone(); }

    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : m_Id(other.Id()) { TrackForClone(); }

    Ref(const Ref& other) : m_Id(other.m_Id) { TrackForClone(); }
    Ref& operator=(const Ref& other)
    {
        m_Id = other.m_Id;
        TrackForClone();
        return *this;
    }
    ~Ref()
    {
        if (detail::ActiveRefTracker != nullptr)
        {
            detail::ActiveRefTracker->Untrack(&m_Id);
        }
    }

    // The object, or null once it was destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_Id)); }
    // Only on a live object: check the Ref first where it may have gone.
    T* operator->() const
    {
        T* object = Get();
        assert(object != nullptr &&
               "Ref used with -> or * on a destroyed or never set object: check it first");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return m_Id; }
    void Reset() { m_Id = {}; }

    // A destroyed object compares equal to null, as a live one never does.
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    void TrackForClone()
    {
        if (detail::ActiveRefTracker != nullptr && !m_Id.IsNull())
        {
            detail::ActiveRefTracker->Track(&m_Id, nullptr);
        }
    }

    ObjectId m_Id;
};

} // namespace engine
