#pragma once
// HierarchyEpoch: a count that goes up whenever something changes that the
// engine's remembered walks over the hierarchy read: a parent, a sibling
// order, the scene an object is in, a scene loading or going, or a component
// that carries an ObjectMark (added, copied, enabled, disabled, destroyed, or
// a setting of it that those walks read, such as a UI group's interactable
// flag). A cache that keeps the count it was made at is current while the
// count is the same; a change bumps it, never a frame.

#include <cstdint>

namespace engine
{

class HierarchyEpoch
{
public:
    static std::uint64_t Current() { return s_Value; }
    static void Bump() { ++s_Value; }

private:
    // Starts above 0, so that 0 can mean "never looked".
    static inline std::uint64_t s_Value = 1;
};

} // namespace engine
