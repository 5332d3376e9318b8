#pragma once
// SpriteAtlas: named sprites packed into one RGBA8 atlas at start-up.
//
//   SpriteAtlasBuilder builder;
//   builder.Add("Dot", ProceduralSprites::Circle(96));
//   builder.Add("Panel", ProceduralSprites::RoundedRect(64, 64, 20), glm::vec4(24.0f));
//   std::shared_ptr<SpriteAtlas> atlas = builder.Build();
//   Sprite dot = atlas->Find("Dot");

#include "engine/assets/Sprite.h"
#include "engine/assets/TextureAtlas.h"

#include <cstdint>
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

class SpriteAtlasBuilder
{
public:
    // Adds a picture; a later one with the same name replaces it.
    void Add(std::string name, SpritePixels pixels, glm::vec4 border = glm::vec4(0.0f));
    // Packs everything (width 1024, or the widest picture) into a new atlas.
    std::shared_ptr<SpriteAtlas> Build() const;

private:
    struct Entry
    {
        std::string Name;
        SpritePixels Pixels;
        glm::vec4 Border;
    };
    std::vector<Entry> m_Entries;
};

} // namespace engine
