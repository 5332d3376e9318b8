#pragma once
// ListExtensions: deactivate or destroy the scene object of every component in
// a list, then empty the list. Used for the pieces a worker throws into the
// truck and for removing the crew when a level ends.
//
// - DeactivateAll(list[, before]): for each entry in list order, call
//   before(component) if given, then deactivate the component's object.
// - DestroyAll(list[, before]): the same, destroying the object (at the end of
//   the frame, through the engine) instead.
// The list is emptied only after every entry was handled, so an exception from
// `before` leaves it as it was. Entries may be raw pointers (for the length of
// a call) or Refs (kept across frames); an entry that is null or whose
// component is gone is skipped.

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

namespace game::ListExtensions
{

namespace detail
{
template <class T>
T* Resolve(T* entry)
{
    return entry;
}
template <class T>
T* Resolve(const engine::Ref<T>& entry)
{
    return entry.Get();
}

struct NoCallback
{
    template <class T>
    void operator()(T&) const
    {
    }
};

template <class Entry, class Before, class Apply>
void ForEachThenClear(std::vector<Entry>& list, Before& before, Apply apply)
{
    for (const Entry& entry : list)
    {
        if (auto* component = Resolve(entry))
        {
            before(*component);
            apply(component->GetGameObject());
        }
    }
    list.clear();
}
} // namespace detail

template <class Entry, class Before = detail::NoCallback>
void DeactivateAll(std::vector<Entry>& list, Before before = {})
{
    detail::ForEachThenClear(list, before, [](engine::GameObject& object) { object.SetActive(false); });
}

template <class Entry, class Before = detail::NoCallback>
void DestroyAll(std::vector<Entry>& list, Before before = {})
{
    detail::ForEachThenClear(list, before, [](engine::GameObject& object) { engine::Destroy(object); });
}

} // namespace game::ListExtensions
