// The HUD's atlas: the engine's plain shapes and the game's own icons, each
// drawn where it should have ink and holes.

#include "app/scene/GameIcons.h"

#include <gtest/gtest.h>

namespace app::test
{
namespace
{

TEST(GameIconsTest, TheUiAtlasHoldsTheShapesAndTheGamesIcons)
{
    const auto atlas = BuildUiAtlas();
    for (const char* name : {"White", "RoundedRect", "Circle", "ArrowUp", "Coin", "Gear", "Padlock"})
    {
        EXPECT_FALSE(atlas->Find(name).IsNone()) << name;
    }
    // Reads one RGBA pixel at a place inside a sprite, with `u` and `v` as fractions of the
    // sprite's own rectangle. In an atlas 256 wide, a sprite from 0.25 to 0.5 read at `u` 0.5
    // gives 0.375, which is column 96. Keep both below 1, as 1 lands on the sprite's far edge.
    auto texel = [&](const char* name, float u, float v)
    {
        const engine::Sprite s = atlas->Find(name);
        const int x = int((s.UvMin.x + (s.UvMax.x - s.UvMin.x) * u) * float(atlas->Width()));
        const int y = int((s.UvMin.y + (s.UvMax.y - s.UvMin.y) * v) * float(atlas->Height()));
        const std::uint8_t* p =
            &atlas->Pixels()[(std::size_t(y) * std::size_t(atlas->Width()) + std::size_t(x)) * 4];
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    // Gold has far more red than blue, whereas a white or grey icon would have the two equal.
    const glm::ivec4 gold = texel("Coin", 0.7f, 0.5f);
    EXPECT_GT(gold.x, gold.z + 100) << "the coin keeps its gold";
    EXPECT_EQ(texel("Gear", 0.5f, 0.5f).w, 0) << "the gear's axle hole";
    EXPECT_EQ(texel("Gear", 0.3f, 0.5f).w, 255);
    EXPECT_EQ(texel("Padlock", 0.5f, 0.65f).w, 0) << "the keyhole";
    EXPECT_EQ(texel("Padlock", 0.3f, 0.75f).w, 255) << "the padlock's body";
    EXPECT_EQ(texel("Padlock", 0.02f, 0.02f).w, 0);
}

} // namespace
} // namespace app::test
