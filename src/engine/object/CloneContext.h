#pragma once
// Records every reference to an object set while a template tree is copied
// (Refs, and member functions bound to objects), and the map from each
// original object and component to its copy, so that the references that point
// inside the tree can be turned to the copies afterwards. References pointing
// outside the tree keep their target.

#include "engine/object/Object.h"
#include "engine/object/RefTracker.h"

#include <cstdint>
#include <unordered_map>

namespace engine
{

class CloneContext final : public detail::RefTracker
{
public:
    CloneContext() : m_Previous(detail::ActiveRefTracker) { detail::ActiveRefTracker = this; }
    ~CloneContext() { Stop(); }
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(ObjectId original, ObjectId copy) { m_Copies[Key(original)] = copy; }

    // Stops recording and points the recorded references at the copies. The
    // originals must still be alive (a raw pointer is moved by the distance
    // between it and its object, the same in the copy).
    void Remap()
    {
        Stop();
        for (const auto& [slot, pointer] : m_Slots)
        {
            const auto it = m_Copies.find(Key(*slot));
            if (it == m_Copies.end())
            {
                continue;
            }
            if (pointer != nullptr && *pointer != nullptr)
            {
                const Object* original = Object::Resolve(*slot);
                const Object* copy = Object::Resolve(it->second);
                if (original != nullptr && copy != nullptr)
                {
                    const auto offset = reinterpret_cast<std::uintptr_t>(*pointer) -
                                        reinterpret_cast<std::uintptr_t>(original);
                    *pointer = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(copy) + offset);
                }
            }
            *slot = it->second;
        }
        m_Slots.clear();
    }

    void Track(ObjectId* slot, void** pointer) override { m_Slots.insert_or_assign(slot, pointer); }
    void Untrack(ObjectId* slot) override { m_Slots.erase(slot); }

private:
    static std::uint64_t Key(ObjectId id)
    {
        return (static_cast<std::uint64_t>(id.Generation) << 32) | id.Index;
    }
    void Stop()
    {
        if (detail::ActiveRefTracker == this)
        {
            detail::ActiveRefTracker = m_Previous;
        }
    }

    detail::RefTracker* m_Previous;
    std::unordered_map<ObjectId*, void**> m_Slots; // each slot once, however often it was set
    std::unordered_map<std::uint64_t, ObjectId> m_Copies;
};

} // namespace engine
