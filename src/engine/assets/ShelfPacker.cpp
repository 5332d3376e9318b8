/*
 * Places rectangles left to right on shelves, opening a new shelf below when the current row is
 * full.
 */
#include "engine/assets/ShelfPacker.h"

namespace engine
{

std::optional<glm::ivec2> ShelfPacker::Insert(int w, int h)
{
    if (w + 2 * m_Padding > m_Width || w < 0 || h < 0)
    {
        return std::nullopt;
    }
    if (m_X + w + 2 * m_Padding > m_Width)
    {
        m_ShelfY += m_ShelfHeight + m_Padding;
        m_X = 0;
        m_ShelfHeight = 0;
    }
    // With padding 2, a first 30-wide rectangle lands at x 2 and the next at 34.
    const glm::ivec2 at(m_X + m_Padding, m_ShelfY + m_Padding);
    m_X += w + m_Padding;
    if (h > m_ShelfHeight)
    {
        m_ShelfHeight = h;
    }
    return at;
}

int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value)
    {
        result *= 2;
    }
    return result;
}

} // namespace engine
