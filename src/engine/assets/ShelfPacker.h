#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace engine
{

// Packs rectangles into rows ("shelves") of a fixed-width area that grows
// downwards; good enough for a few hundred glyphs or icons baked once.
class ShelfPacker
{
public:
    ShelfPacker(int width, int padding) : m_Width(width), m_Padding(padding) {}

    // Top-left corner for a w x h rectangle; empty when it is wider than the area.
    std::optional<glm::ivec2> Insert(int w, int h);
    // Height used so far, padding included.
    int UsedHeight() const { return m_ShelfY + m_ShelfHeight + 2 * m_Padding; }

private:
    int m_Width;
    int m_Padding;
    int m_X = 0;
    int m_ShelfY = 0;
    int m_ShelfHeight = 0;
};

// The smallest power of two that is at least `value` (and at least 1).
int NextPowerOfTwo(int value);

} // namespace engine
