/*
 * Collects named pictures, packs them into one RGBA8 texture and hands out sprites that refer to
 * their place in it. Build fixes the size and every region at once but only installs a painter,
 * which copies the pixels in when the atlas is first read. Find therefore works before anything
 * has been painted. Names are looked up by linear scan, and the builder keeps them unique by
 * replacing an earlier entry.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/assets/ShelfPacker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
            // Sharing ownership keeps the atlas alive for as long as the sprite; this needs the
            // atlas itself to be held by a shared_ptr, as Build does.
            sprite.Atlas = shared_from_this();
            sprite.Name = region.Name;
            // Texels become fractions of the atlas: x 256 with width 128 in a 1024-wide atlas
            // gives u from 0.25 to 0.375.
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

void SpriteAtlasBuilder::Put(Entry entry)
{
    for (Entry& existing : m_Entries)
    {
        if (existing.Name == entry.Name)
        {
            // The replacement keeps the slot of the first one, so the order of the regions does
            // not change.
            existing = std::move(entry);
            return;
        }
    }
    m_Entries.push_back(std::move(entry));
}

void SpriteAtlasBuilder::Add(std::string name, SpritePixels pixels, glm::vec4 border)
{
    const glm::ivec2 size(pixels.Width, pixels.Height);
    Put(Entry{std::move(name), size, std::make_shared<const SpritePixels>(std::move(pixels)), nullptr,
              border});
}

void SpriteAtlasBuilder::Add(std::string name, glm::ivec2 size, SpritePainter paint, glm::vec4 border)
{
    Put(Entry{std::move(name), size, nullptr, std::move(paint), border});
}

std::shared_ptr<SpriteAtlas> SpriteAtlasBuilder::Build() const
{
    constexpr int Padding = 2;
    int width = 1024;
    for (const Entry& entry : m_Entries)
    {
        // Widening for the broadest picture plus padding on both sides is what lets the Insert
        // below be dereferenced unchecked: a 1200-texel picture needs 1204 and gets 2048.
        width = std::max(width, NextPowerOfTwo(entry.Size.x + 2 * Padding));
    }
    // Tall pictures first keeps the shelves tight.
    std::vector<std::size_t> order(m_Entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices rather than entries, and stably, so equal heights keep their order of adding
    // and the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return m_Entries[a].Size.y > m_Entries[b].Size.y; });

    ShelfPacker packer(width, Padding);
    std::vector<SpriteAtlas::Region> regions(m_Entries.size());
    for (std::size_t index : order)
    {
        const Entry& entry = m_Entries[index];
        const glm::ivec2 at = *packer.Insert(entry.Size.x, entry.Size.y);
        // Stored under the entry's own index, not its packing turn, because the loop that fills
        // `placed` pairs regions and entries by index.
        regions[index] = SpriteAtlas::Region{entry.Name, at, entry.Size, entry.Border};
    }
    auto atlas =
        std::make_shared<SpriteAtlas>(width, NextPowerOfTwo(packer.UsedHeight()), std::move(regions));

    // Each picture with where it goes, copied in on the first read.
    struct Placed
    {
        glm::ivec2 At;
        glm::ivec2 Size;
        std::shared_ptr<const SpritePixels> Pixels;
        SpritePainter Paint;
    };
    std::vector<Placed> placed;
    placed.reserve(m_Entries.size());
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        placed.push_back(
            Placed{atlas->m_Regions[i].Position, m_Entries[i].Size, m_Entries[i].Pixels, m_Entries[i].Paint});
    }
    // The painter owns its list and shares the pixel data, so it may run after the builder is
    // gone.
    atlas->SetPainter(
        [width, placed = std::move(placed)](std::vector<std::uint8_t>& pixels)
        {
            for (const Placed& picture : placed)
            {
                const SpritePixels painted = picture.Pixels ? SpritePixels{} : picture.Paint();
                const SpritePixels& source = picture.Pixels ? *picture.Pixels : painted;
                // A wrong size would make the row copies below run over neighbouring pictures or
                // past the buffer, so it stops the program.
                if (source.Width != picture.Size.x || source.Height != picture.Size.y)
                {
                    std::fprintf(stderr, "SpriteAtlas: a picture painted at %dx%d was added as %dx%d\n",
                                 source.Width, source.Height, picture.Size.x, picture.Size.y);
                    std::abort();
                }
                for (int y = 0; y < source.Height; ++y)
                {
                    std::memcpy(&pixels[(std::size_t(picture.At.y + y) * std::size_t(width) +
                                         std::size_t(picture.At.x)) *
                                        4],
                                &source.Rgba[std::size_t(y) * std::size_t(source.Width) * 4],
                                std::size_t(source.Width) * 4);
                }
            }
        });
    return atlas;
}

} // namespace engine
