/*
 * Numbers atlases from one atomic counter, so constructors on several threads get distinct ids,
 * and allocates their zeroed pixels.
 */
#include "engine/assets/TextureAtlas.h"

#include <atomic>

namespace engine
{

namespace
{
std::atomic<std::uint32_t> NextAtlasId{1};
}

// BytesPerTexel() reads m_Format, which is declared, and so initialised, before m_Pixels.
TextureAtlas::TextureAtlas(AtlasFormat format, int width, int height)
    : m_Id(NextAtlasId++), m_Format(format), m_Width(width), m_Height(height),
      m_Pixels(std::size_t(width) * std::size_t(height) * std::size_t(BytesPerTexel()), 0)
{
}

void TextureAtlas::Resize(int width, int height)
{
    m_Width = width;
    m_Height = height;
    m_Pixels.assign(std::size_t(width) * std::size_t(height) * std::size_t(BytesPerTexel()), 0);
    MarkChanged();
}

} // namespace engine
