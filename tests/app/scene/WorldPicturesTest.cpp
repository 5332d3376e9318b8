// Each world's picture is drawn from its own content: its scene's sky above,
// its ground below, its first building standing between them; the locked
// look is the same picture in greys.

#include "app/scene/WorldPictures.h"
#include "app/scene/GameContent.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <algorithm>
#include <optional>
#include <sstream>

namespace app
{
namespace
{

constexpr int Size = 192;

glm::vec3 At(const engine::SpritePixels& pixels, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * pixels.Width + x) * 4;
    return glm::vec3(pixels.Rgba[at], pixels.Rgba[at + 1], pixels.Rgba[at + 2]) / 255.0f;
}

int Alpha(const engine::SpritePixels& pixels, int x, int y)
{
    return pixels.Rgba[(static_cast<std::size_t>(y) * pixels.Width + x) * 4 + 3];
}

TEST(WorldPicturesTest, SkyGroundAndTheFirstBuildingOfEachWorld)
{
    std::ostringstream errors;
    const std::optional<game::Content> content = LoadGameContent(CW_ASSETS_DIR, errors);
    ASSERT_TRUE(content) << errors.str();
    ASSERT_GE(content->Worlds.size(), 2u);

    const engine::SpritePixels village = DrawWorldPicture(*content, content->Worlds[0], Size, false);
    ASSERT_EQ(village.Width, Size);
    const glm::vec3 sky = At(village, Size / 2 - 50, 40);
    const glm::vec3 ground = At(village, Size / 2, Size - 30);
    EXPECT_GT(sky.z, sky.x) << "a blue sky over the Village";
    EXPECT_GT(ground.y, ground.x) << "green ground";
    EXPECT_GT(ground.y, ground.z);
    EXPECT_EQ(Alpha(village, 0, 0), 0) << "a disc: the corners are clear";
    EXPECT_EQ(Alpha(village, Size / 2, Size / 2), 255);
    // Up the middle, from the ground to the sky, the building shows colours of neither.
    int building = 0;
    for (int y = 40; y < Size - 60; ++y)
    {
        const glm::vec3 c = At(village, Size / 2, y);
        const bool skyLike = glm::length(c - At(village, 20, y)) < 0.08f;
        building += skyLike ? 0 : 1;
    }
    EXPECT_GT(building, 20);

    const engine::SpritePixels harbor = DrawWorldPicture(*content, content->Worlds[1], Size, false);
    EXPECT_NE(harbor.Rgba, village.Rgba) << "each world its own picture";

    // The Glacier's ground is its scene's snow, not a default green.
    const auto glacier =
        std::find_if(content->Worlds.begin(), content->Worlds.end(),
                     [](const game::WorldDescription& world) { return world.Name == "Glacier"; });
    ASSERT_NE(glacier, content->Worlds.end());
    const glm::vec3 snow = At(DrawWorldPicture(*content, *glacier, Size, false), Size / 2, Size - 30);
    EXPECT_GT(std::min({snow.x, snow.y, snow.z}), 0.75f);

    const engine::SpritePixels locked = DrawWorldPicture(*content, content->Worlds[1], Size, true);
    for (int y = 10; y < Size; y += 17)
    {
        const glm::vec3 c = At(locked, Size / 2, y);
        EXPECT_NEAR(c.x, c.y, 0.01f);
        EXPECT_NEAR(c.y, c.z, 0.01f);
    }
}

} // namespace
} // namespace app
