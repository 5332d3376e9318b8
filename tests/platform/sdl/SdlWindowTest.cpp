#include "platform/sdl/SdlWindow.h"

#include "SdlTestDrivers.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace platform
{
namespace
{

TEST(SdlWindowTest, OpensPortraitByDefault)
{
    UseDummySdlDrivers();
    SdlWindowOptions options;
    options.CreateGlContext = false;
    SdlWindow window(options);
    EXPECT_EQ(window.WindowSize().Width, 540);
    EXPECT_EQ(window.WindowSize().Height, 960);
    EXPECT_EQ(window.DrawableSize().Width, 540);
    EXPECT_EQ(window.DrawableSize().Height, 960);
    EXPECT_FALSE(window.HasGlContext());
}

TEST(SdlWindowTest, CreatesAGlesContextWhereTheDriverHasOne)
{
    UseDummySdlDrivers("offscreen");
    try
    {
        SdlWindow window;
        EXPECT_TRUE(window.HasGlContext());
        EXPECT_GT(window.DrawableSize().Width, 0);
        window.SwapBuffers();
    }
    catch (const std::runtime_error& error)
    {
        GTEST_SKIP() << "no GL ES through SDL's offscreen driver here: " << error.what();
    }
}

} // namespace
} // namespace platform
