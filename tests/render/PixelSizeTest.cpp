/*
 * Pins down what ParseSize takes as a size: two plain decimal numbers from 1 to MaxPixelSize
 * (8192), joined by a small x, with nothing around them.
 */
#include "render/PixelSize.h"

#include <gtest/gtest.h>

namespace render::test
{
namespace
{

TEST(PixelSizeTest, ParsesOnlyWidthBySmallXByHeightInRange)
{
    EXPECT_EQ(ParseSize("540x960"), glm::ivec2(540, 960));
    EXPECT_EQ(ParseSize("1x8192"), glm::ivec2(1, MaxPixelSize));
    for (const char* bad : {"", "540", "x960", "540x", "0x10", "-5x10", "10x10x", "ax b", "10 x 10", "1X2",
                            "8193x10", "10x99999999999", "+5x10"})
    {
        EXPECT_FALSE(ParseSize(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace render::test
