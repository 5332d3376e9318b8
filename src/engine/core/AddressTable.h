#pragma once
// AddressTable: an open-addressed table from addresses to values, for memos
// keyed by an object or a type_info (the type tests' memo, UiLayoutMemo).
// Entries are never removed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

template <class Value>
class AddressTable
{
public:
    const Value* Find(const void* key) const
    {
        if (m_Slots.empty())
        {
            return nullptr;
        }
        for (std::size_t i = Hash(key);; i = (i + 1) & m_Mask)
        {
            const Slot& slot = m_Slots[i];
            if (slot.Key == key)
            {
                return &slot.Stored;
            }
            if (slot.Key == nullptr)
            {
                return nullptr;
            }
        }
    }

    // `key` must not be in the table yet.
    void Keep(const void* key, const Value& value)
    {
        if ((m_Count + 1) * 2 > m_Slots.size())
        {
            Grow();
        }
        Place(key, value);
        ++m_Count;
    }

private:
    struct Slot
    {
        const void* Key = nullptr;
        Value Stored{};
    };

    std::size_t Hash(const void* key) const
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(key);
        return static_cast<std::size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 32) & m_Mask;
    }

    void Place(const void* key, const Value& value)
    {
        std::size_t i = Hash(key);
        while (m_Slots[i].Key != nullptr)
        {
            i = (i + 1) & m_Mask;
        }
        m_Slots[i] = Slot{key, value};
    }

    void Grow()
    {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots.assign(old.empty() ? 32 : old.size() * 2, Slot{});
        m_Mask = m_Slots.size() - 1;
        for (const Slot& slot : old)
        {
            if (slot.Key != nullptr)
            {
                Place(slot.Key, slot.Stored);
            }
        }
    }

    std::vector<Slot> m_Slots;
    std::size_t m_Mask = 0;
    std::size_t m_Count = 0;
};

} // namespace engine
