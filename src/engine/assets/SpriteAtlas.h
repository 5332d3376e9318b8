#pragma once
// SpriteAtlas: named sprites packed into one RGBA8 atlas at start-up.
//
//   SpriteAtlasBuilder builder;
//   builder.Add("Dot", ProceduralSprites::Circle(96));
//   builder.Add("Panel", ProceduralSprites::RoundedRect(64, 64, 20), glm::vec4(24.0f));
//   builder.Add("Ring", {96, 96}, [] { return ProceduralSprites::Ring(96, 12.0f); });
//   std::shared_ptr<SpriteAtlas> atlas = builder.Build();
//   Sprite dot = atlas->Find("Dot");
//
// A picture added with its size and a painter is painted when the atlas's
// pixels are first read (TextureAtlas): the layout and every Sprite are ready
// at once, and a headless run, which draws nothing, never paints.

#include "engine/assets/Sprite.h"
#include "engine/assets/TextureAtlas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Pixels of one picture before packing: RGBA8, rows from the top, not premultiplied.
struct SpritePixels
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;

    SpritePixels() = default;
    SpritePixels(int width, int height)
        : Width(width), Height(height), Rgba(std::size_t(width) * height * 4, 0)
    {
    }
};

class SpriteAtlas final : public TextureAtlas, public std::enable_shared_from_this<SpriteAtlas>
{
public:
    struct Region
    {
        std::string Name;
        glm::ivec2 Position{0}; // top-left texel
        glm::ivec2 Size{0};
        glm::vec4 Border{0.0f};
    };

    SpriteAtlas(int width, int height, std::vector<Region> regions);

    // The named sprite; a sprite with no atlas (IsNone) when there is none.
    Sprite Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    const std::vector<Region>& Regions() const { return m_Regions; }

private:
    friend class SpriteAtlasBuilder;
    std::vector<Region> m_Regions;
};

// Paints one picture; it must be of the size it was added with.
using SpritePainter = std::function<SpritePixels()>;

class SpriteAtlasBuilder
{
public:
    // Adds a picture; a later one with the same name replaces it.
    void Add(std::string name, SpritePixels pixels, glm::vec4 border = glm::vec4(0.0f));
    // Adds a picture of `size` that `paint` paints on the atlas's first read.
    void Add(std::string name, glm::ivec2 size, SpritePainter paint, glm::vec4 border = glm::vec4(0.0f));
    // Packs everything (width 1024, or the widest picture) into a new atlas.
    std::shared_ptr<SpriteAtlas> Build() const;

private:
    struct Entry
    {
        std::string Name;
        glm::ivec2 Size{0};
        std::shared_ptr<const SpritePixels> Pixels; // or, until painted,
        SpritePainter Paint;
        glm::vec4 Border;
    };
    void Put(Entry entry);

    std::vector<Entry> m_Entries;
};

} // namespace engine
