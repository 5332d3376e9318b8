#pragma once
// Cheap "is this component a T" tests for the lookups the engine makes every
// frame (GetComponent and friends). A dynamic_cast walks the class hierarchy
// and compares type names as strings; the answer only depends on the pair
// (dynamic type, T), so it is worked out once per pair and remembered.
//
// The memo is per thread (main thread in practice), keyed by the address of
// the dynamic type's type_info: the same address is always the same type, and
// should one type ever have two, each gets its own entry with the same answer.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine::detail
{

// An open-addressed table from type_info addresses to a yes/no answer.
class TypeTestMemo
{
public:
    // 1: yes, 0: no, -1: not known yet.
    int Find(const std::type_info* type) const
    {
        if (m_Slots.empty())
        {
            return -1;
        }
        for (std::size_t i = Hash(type);; i = (i + 1) & m_Mask)
        {
            const Slot& slot = m_Slots[i];
            if (slot.Type == type)
            {
                return slot.Answer ? 1 : 0;
            }
            if (slot.Type == nullptr)
            {
                return -1;
            }
        }
    }

    void Remember(const std::type_info* type, bool answer)
    {
        if ((m_Count + 1) * 2 > m_Slots.size())
        {
            Grow();
        }
        Place(type, answer);
        ++m_Count;
    }

private:
    struct Slot
    {
        const std::type_info* Type = nullptr;
        bool Answer = false;
    };

    std::size_t Hash(const std::type_info* type) const
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 32) & m_Mask;
    }

    void Place(const std::type_info* type, bool answer)
    {
        std::size_t i = Hash(type);
        while (m_Slots[i].Type != nullptr)
        {
            i = (i + 1) & m_Mask;
        }
        m_Slots[i] = {type, answer};
    }

    void Grow()
    {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        m_Mask = m_Slots.size() - 1;
        for (const Slot& slot : old)
        {
            if (slot.Type != nullptr)
            {
                Place(slot.Type, slot.Answer);
            }
        }
    }

    std::vector<Slot> m_Slots;
    std::size_t m_Mask = 0;
    std::size_t m_Count = 0;
};

// Whether `object` (a polymorphic base) is a T or derives from one.
template <class T, class Base>
bool IsA(const Base& object)
{
    thread_local TypeTestMemo memo;
    const std::type_info* type = &typeid(object);
    const int known = memo.Find(type);
    if (known >= 0)
    {
        return known == 1;
    }
    const bool answer = dynamic_cast<const T*>(&object) != nullptr;
    memo.Remember(type, answer);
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
