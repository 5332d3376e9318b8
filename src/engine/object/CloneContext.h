#pragma once
// Records every Ref copied while a template tree is copied, and the map from
// each original object and component to its copy, so that Refs that point
// inside the tree can be turned to the copies afterwards. Refs pointing
// outside the tree keep their target.

#include "engine/object/Ref.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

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

    // Stops recording and points the recorded Refs at the copies.
    void Remap()
    {
        Stop();
        for (ObjectId* slot : m_Slots)
        {
            if (auto it = m_Copies.find(Key(*slot)); it != m_Copies.end())
            {
                *slot = it->second;
            }
        }
        m_Slots.clear();
    }

    void Track(ObjectId* slot) override { m_Slots.push_back(slot); }
    void Untrack(ObjectId* slot) override
    {
        for (auto it = m_Slots.rbegin(); it != m_Slots.rend(); ++it)
        {
            if (*it == slot)
            {
                m_Slots.erase(std::next(it).base());
                return;
            }
        }
    }

private:
    static std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.Generation) << 32) | id.Index; }
    void Stop()
    {
        if (detail::ActiveRefTracker == this)
        {
            detail::ActiveRefTracker = m_Previous;
        }
    }

    detail::RefTracker* m_Previous;
    std::vector<ObjectId*> m_Slots;
    std::unordered_map<std::uint64_t, ObjectId> m_Copies;
};

} // namespace engine
