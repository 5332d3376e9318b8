/*
 * Packs named RGBA pictures into one texture and looks them up again by name. The builder collects
 * entries, then Build sorts them by height, asks ShelfPacker for positions, creates the atlas at
 * its final size and copies the pixels in row by row. Find turns a stored region into a Sprite
 * with normalised coordinates that shares ownership of the atlas.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/assets/ShelfPacker.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace engine
{

SpriteAtlas::SpriteAtlas(int width, int height, std::vector<Region> regions)
    : TextureAtlas(AtlasFormat::Rgba8, width, height), m_Regions(std::move(regions))
{
}

Sprite SpriteAtlas::Find(std::string_view name) const
{
    for (const Region& region : m_Regions)
    {
        if (region.Name == name)
        {
            Sprite sprite;
            // Requires the atlas to be owned by a shared_ptr, as Build arranges; otherwise
            // shared_from_this throws.
            sprite.Atlas = shared_from_this();
            sprite.Name = region.Name;
            sprite.UvMin = glm::vec2(region.Position) / glm::vec2(Width(), Height());
            sprite.UvMax = glm::vec2(region.Position + region.Size) / glm::vec2(Width(), Height());
            sprite.Size = glm::vec2(region.Size);
            sprite.Border = region.Border;
            return sprite;
        }
    }
    return Sprite{};
}

bool SpriteAtlas::Contains(std::string_view name) const
{
    return std::any_of(m_Regions.begin(), m_Regions.end(), [&](const Region& r) { return r.Name == name; });
}

void SpriteAtlasBuilder::Add(std::string name, SpritePixels pixels, glm::vec4 border)
{
    for (Entry& entry : m_Entries)
    {
        if (entry.Name == name)
        {
            entry.Pixels = std::move(pixels);
            entry.Border = border;
            return;
        }
    }
    m_Entries.push_back(Entry{std::move(name), std::move(pixels), border});
}

std::shared_ptr<SpriteAtlas> SpriteAtlasBuilder::Build() const
{
    constexpr int Padding = 2;
    int width = 1024;
    for (const Entry& entry : m_Entries)
    {
        // Padding is counted on both sides, so a 1021-wide picture needs 1025 and takes 2048. This
        // keeps Insert from refusing a picture as too wide, and its result is dereferenced
        // directly.
        width = std::max(width, NextPowerOfTwo(entry.Pixels.Width + 2 * Padding));
    }
    // Tall pictures first keeps the shelves tight.
    std::vector<std::size_t> order(m_Entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     { return m_Entries[a].Pixels.Height > m_Entries[b].Pixels.Height; });

    ShelfPacker packer(width, Padding);
    // Regions stay in entry order although packing follows the sorted order, because the copy loop
    // pairs entry i with region i.
    std::vector<SpriteAtlas::Region> regions(m_Entries.size());
    for (std::size_t index : order)
    {
        const Entry& entry = m_Entries[index];
        const glm::ivec2 at = *packer.Insert(entry.Pixels.Width, entry.Pixels.Height);
        regions[index] =
            SpriteAtlas::Region{entry.Name, at, {entry.Pixels.Width, entry.Pixels.Height}, entry.Border};
    }
    auto atlas =
        std::make_shared<SpriteAtlas>(width, NextPowerOfTwo(packer.UsedHeight()), std::move(regions));
    std::vector<std::uint8_t>& pixels = atlas->MutablePixels();
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        const SpritePixels& source = m_Entries[i].Pixels;
        const glm::ivec2 at = atlas->m_Regions[i].Position;
        for (int y = 0; y < source.Height; ++y)
        {
            // Source and atlas rows have different strides, hence one copy per row. Texels between
            // pictures keep the zeros the atlas was created with.
            std::memcpy(&pixels[(std::size_t(at.y + y) * std::size_t(width) + std::size_t(at.x)) * 4],
                        &source.Rgba[std::size_t(y) * std::size_t(source.Width) * 4],
                        std::size_t(source.Width) * 4);
        }
    }
    return atlas;
}

} // namespace engine
