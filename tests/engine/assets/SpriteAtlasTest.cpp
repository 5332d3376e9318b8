/*
 * Checks the default sprite atlas and the atlas builder by reading regions and pixels back. The
 * first test covers lookup by name, borders, packing and the look of two shapes. The others give
 * the builder a size and a paint function instead of a finished picture; the function runs when
 * Pixels() is first called, and its result must have the size that was given.
 */
#include "engine/assets/ProceduralSprites.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(SpriteAtlasTest, DefaultAtlasHoldsNamedNonOverlappingSprites)
{
    const auto atlas = ProceduralSprites::BuildDefaultAtlas();
    EXPECT_EQ(atlas->Format(), AtlasFormat::Rgba8);
    EXPECT_EQ(atlas->Pixels().size(), std::size_t(atlas->Width()) * std::size_t(atlas->Height()) * 4);
    for (const char* name :
         {"White", "RoundedRect", "Circle", "Ring", "ArrowUp", "ArrowLeft", "Check", "Cross"})
    {
        const Sprite sprite = atlas->Find(name);
        ASSERT_FALSE(sprite.IsNone()) << name;
        EXPECT_EQ(sprite.Atlas.get(), atlas.get());
        EXPECT_LT(sprite.UvMin.x, sprite.UvMax.x);
        EXPECT_LT(sprite.UvMin.y, sprite.UvMax.y);
    }
    EXPECT_TRUE(atlas->Find("NoSuchSprite").IsNone());
    EXPECT_EQ(atlas->Find("RoundedRect").Border, glm::vec4(24.0f));

    const auto& regions = atlas->Regions();
    for (std::size_t a = 0; a < regions.size(); ++a)
    {
        for (std::size_t b = a + 1; b < regions.size(); ++b)
        {
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching is allowed: x 0 with width 10 and x 10 do not overlap.
            const bool apart = regions[a].Position.x + regions[a].Size.x <= regions[b].Position.x ||
                               regions[b].Position.x + regions[b].Size.x <= regions[a].Position.x ||
                               regions[a].Position.y + regions[a].Size.y <= regions[b].Position.y ||
                               regions[b].Position.y + regions[b].Size.y <= regions[a].Position.y;
            EXPECT_TRUE(apart) << regions[a].Name << " overlaps " << regions[b].Name;
        }
    }

    // The circle is opaque in the middle and clear in the corner.
    auto texel = [&](const Sprite& s, float u, float v)
    {
        // Maps u and v, as fractions of the sprite, to a texel of the whole atlas. They must stay
        // below 1, since 1 would land on the texel just past the sprite.
        const int x = int((s.UvMin.x + (s.UvMax.x - s.UvMin.x) * u) * float(atlas->Width()));
        const int y = int((s.UvMin.y + (s.UvMax.y - s.UvMin.y) * v) * float(atlas->Height()));
        const std::uint8_t* p =
            &atlas->Pixels()[(std::size_t(y) * std::size_t(atlas->Width()) + std::size_t(x)) * 4];
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(texel(atlas->Find("Circle"), 0.5f, 0.5f).w, 255);
    EXPECT_EQ(texel(atlas->Find("Circle"), 0.02f, 0.02f).w, 0);
    // The left arrow points left: ink at the left tip's row, none at the right edge's.
    EXPECT_GT(texel(atlas->Find("ArrowLeft"), 0.15f, 0.5f).w, 128);
    EXPECT_EQ(texel(atlas->Find("ArrowLeft"), 0.97f, 0.2f).w, 0);
}

// Painted pictures wait for the first read of the pixels, then land where
// the same pictures added ready would; a later Add of a name replaces a
// painter that never ran.
TEST(SpriteAtlasTest, PaintedPicturesArePaintedOnTheFirstReadOnlyAndMatchReadyOnes)
{
    int painted = 0;
    SpriteAtlasBuilder lazy;
    // The comma operator counts the call and then returns the picture, so painted tells how many
    // painters ran.
    lazy.Add("Ring", {96, 96}, [&] { return ++painted, ProceduralSprites::Ring(96, 12.0f); });
    lazy.Add("Dot", {40, 40}, [&] { return ++painted, ProceduralSprites::Circle(40); });
    lazy.Add("Dot", {48, 48}, [&] { return ++painted, ProceduralSprites::Circle(48); });
    lazy.Add("Panel", ProceduralSprites::RoundedRect(64, 64, 20.0f), glm::vec4(20.0f));
    const auto atlas = lazy.Build();
    // The size comes from the Add call, so Find can answer before anything is painted.
    EXPECT_EQ(atlas->Find("Dot").Size, glm::vec2(48.0f));
    EXPECT_EQ(painted, 0);

    SpriteAtlasBuilder ready;
    ready.Add("Ring", ProceduralSprites::Ring(96, 12.0f));
    ready.Add("Dot", ProceduralSprites::Circle(48));
    ready.Add("Panel", ProceduralSprites::RoundedRect(64, 64, 20.0f), glm::vec4(20.0f));
    const auto expected = ready.Build();
    ASSERT_EQ(atlas->Width(), expected->Width());
    ASSERT_EQ(atlas->Height(), expected->Height());
    EXPECT_TRUE(atlas->Pixels() == expected->Pixels());
    // The comparison above read the pixels and so ran two painters: Ring and the 48 px Dot. Panel
    // was added ready, and the replaced 40 px Dot must not count.
    EXPECT_EQ(painted, 2);
    (void)atlas->Pixels();
    EXPECT_EQ(painted, 2);
}

TEST(SpriteAtlasDeathTest, APictureOfAnotherSizeThanAddedIsRefused)
{
    SpriteAtlasBuilder builder;
    builder.Add("Dot", {32, 32}, [] { return ProceduralSprites::Circle(64); });
    // Build cannot notice the wrong size, as the painter has not run yet; the process ends only
    // when the pixels are read.
    const auto atlas = builder.Build();
    EXPECT_DEATH((void)atlas->Pixels(), "painted at 64x64 was added as 32x32");
}

} // namespace
} // namespace engine
