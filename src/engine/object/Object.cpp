/*
 * Gives each object a slot in the shared handle table and takes it back when the object goes.
 * Freed slots form a list linked by index, and acquiring a handle reuses the most recently freed
 * one before growing the table.
 */
#include "engine/object/Object.h"

#include "engine/tween/TweenManager.h"

#include <cassert>

namespace engine
{

namespace
{

ObjectId AcquireHandle(Object* object)
{
    auto& slots = detail::HandleSlots;
    if (slots.empty())
    {
        slots.emplace_back(); // the null handle
    }
    std::uint32_t index;
    // Index 0 can mean an empty free list because slot 0 is reserved for the null handle.
    if (detail::HandleFreeHead != 0)
    {
        index = detail::HandleFreeHead;
        detail::HandleFreeHead = slots[index].NextFree;
    }
    else
    {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].Live = object;
    ++detail::HandleLiveCount;
    return ObjectId{index, slots[index].Generation};
}

void ReleaseSlot(ObjectId id)
{
    detail::HandleSlot& slot = detail::HandleSlots[id.Index];
    assert(slot.Generation == id.Generation && "an object's handle was released twice");
    slot.Live = nullptr;
    // A handle {5, 1} stops resolving once slot 5 moves to generation 2, even when a new object
    // takes the slot.
    ++slot.Generation;
    slot.NextFree = detail::HandleFreeHead;
    detail::HandleFreeHead = id.Index;
    --detail::HandleLiveCount;
}

} // namespace

Object::Object() : m_Id(AcquireHandle(this)) {}

Object::Object(const Object&) : m_Id(AcquireHandle(this)) {}

Object::~Object()
{
    // Tweens made for it after its destruction began (by OnDestroy, say) go now.
    if (m_TweenHead != 0 && detail::ObjectTweens != nullptr)
    {
        detail::ObjectTweens->KillTweensOf(*this);
    }
    if (!m_HandleReleased)
    {
        ReleaseSlot(m_Id);
    }
}

void Object::ReleaseHandle()
{
    if (!m_HandleReleased)
    {
        m_HandleReleased = true;
        ReleaseSlot(m_Id);
    }
}

} // namespace engine
