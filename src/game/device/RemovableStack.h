#pragma once
// RemovableStack<T>: a stack that can also take an item out of its middle.
//
// - Items run from the bottom (index 0, pushed first) to the top.
// - Push allows duplicates; Remove takes the first equal item from the bottom.
// - Pop on an empty stack and Peek(index) outside it throw
//   InvalidOperationError with the messages below.

#include "game/device/InvalidOperationError.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game
{

template <class T>
class RemovableStack
{
public:
    static constexpr const char* EmptyMessage = "InvalidOperation_EmptyRemovableStack";

    void Push(T item) { m_Items.push_back(std::move(item)); }

    T Pop()
    {
        if (m_Items.empty())
        {
            throw InvalidOperationError(EmptyMessage);
        }
        T top = std::move(m_Items.back());
        m_Items.pop_back();
        return top;
    }

    const T& Peek() const { return Peek(Count() - 1); }

    // The item at index from the bottom (0 is the oldest).
    const T& Peek(std::int32_t index) const
    {
        if (index < 0 || index >= Count())
        {
            throw InvalidOperationError("Tried to get element " + std::to_string(index) +
                                        ", but I only have " + std::to_string(Count()));
        }
        return m_Items[static_cast<std::size_t>(index)];
    }

    // Removes the first equal item from the bottom; false when there was none.
    bool Remove(const T& item)
    {
        const auto it = std::find(m_Items.begin(), m_Items.end(), item);
        if (it == m_Items.end())
        {
            return false;
        }
        m_Items.erase(it);
        return true;
    }

    bool Contains(const T& item) const
    {
        return std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end();
    }
    void Clear() { m_Items.clear(); }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_Items.size()); }

private:
    std::vector<T> m_Items;
};

} // namespace game
