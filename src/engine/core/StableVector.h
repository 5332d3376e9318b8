#pragma once
// StableVector<T>: a growing array whose elements never move. It grows by
// blocks of a fixed power-of-two size, so a reference stays valid while it
// grows, and an index costs a shift and a mask (std::deque divides, and
// keeps a few large elements a block). Elements are made when their block is:
// emplace_back hands out the next default-made one. Never shrinks.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{

template <class T, std::size_t BlockBits = 6>
class StableVector
{
public:
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockBits;

    std::size_t size() const { return m_Size; }

    T& operator[](std::size_t index) { return m_Blocks[index >> BlockBits][index & (BlockSize - 1)]; }
    const T& operator[](std::size_t index) const
    {
        return m_Blocks[index >> BlockBits][index & (BlockSize - 1)];
    }

    T& emplace_back()
    {
        if (m_Size == m_Blocks.size() * BlockSize)
        {
            m_Blocks.push_back(std::make_unique<T[]>(BlockSize));
        }
        return (*this)[m_Size++];
    }

private:
    std::vector<std::unique_ptr<T[]>> m_Blocks;
    std::size_t m_Size = 0;
};

} // namespace engine
