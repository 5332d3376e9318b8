#pragma once
// Cheap "is this component a T" tests for the lookups the engine makes every
// frame (GetComponent and friends). A dynamic_cast walks the class hierarchy
// and compares type names as strings; the answer only depends on the pair
// (dynamic type, T), so it is worked out once per pair and remembered.
//
// The memo is per thread (main thread in practice), keyed by the address of
// the dynamic type's type_info: the same address is always the same type, and
// should one type ever have two, each gets its own entry with the same answer.

#include "engine/core/AddressTable.h"

#include <type_traits>
#include <typeinfo>

namespace engine::detail
{

// The answers so far, by the address of the dynamic type's type_info.
using TypeTestMemo = AddressTable<bool>;

// Whether `object` (a polymorphic base) is a T or derives from one.
template <class T, class Base>
bool IsA(const Base& object)
{
    thread_local TypeTestMemo memo;
    const std::type_info* type = &typeid(object);
    if (const bool* known = memo.Find(type))
    {
        return *known;
    }
    const bool answer = dynamic_cast<const T*>(&object) != nullptr;
    memo.Keep(type, answer);
    return answer;
}

// `object` as a T, or null; the cast itself only runs on a match.
template <class T, class Base>
T* As(Base* object)
{
    if (object == nullptr || !IsA<T>(*object))
    {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Base, T>)
    {
        return static_cast<T*>(object);
    }
    else
    {
        return dynamic_cast<T*>(object); // a cross-cast to an interface
    }
}

} // namespace engine::detail
