/*
 * Gives each atlas a process-wide id and delays allocating and painting its pixels until they are
 * first needed.
 */
#include "engine/assets/TextureAtlas.h"

#include <atomic>

namespace engine
{

namespace
{
std::atomic<std::uint32_t> NextAtlasId{1};
}

TextureAtlas::TextureAtlas(AtlasFormat format, int width, int height)
    : m_Id(NextAtlasId++), m_Format(format), m_Width(width), m_Height(height)
{
}

void TextureAtlas::RealizeNow() const
{
    // Set before painting, so a read from within the painter does not start over.
    m_Realized = true;
    m_Pixels.assign(std::size_t(m_Width) * std::size_t(m_Height) * std::size_t(BytesPerTexel()), 0);
    if (m_Paint)
    {
        // Moved to a local so that whatever the painter holds is released once it has run.
        const Painter paint = std::move(m_Paint);
        m_Paint = nullptr;
        paint(m_Pixels);
    }
}

void TextureAtlas::Resize(int width, int height)
{
    m_Width = width;
    m_Height = height;
    m_Paint = nullptr;
    m_Realized = true;
    m_Pixels.assign(std::size_t(width) * std::size_t(height) * std::size_t(BytesPerTexel()), 0);
    MarkChanged();
}

} // namespace engine
