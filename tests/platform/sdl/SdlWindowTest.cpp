#include "platform/sdl/SdlWindow.h"

#include "SdlTestDrivers.h"

#include <gtest/gtest.h>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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

// Mesa's drivers keep a few allocations until exit and are unloaded before
// the leak check can name them; they are not ours to free.
struct IgnoreDriverLeaks
{
#if defined(__SANITIZE_ADDRESS__)
    IgnoreDriverLeaks()
    {
        __lsan_disable();
    }
    ~IgnoreDriverLeaks()
    {
        __lsan_enable();
    }
#endif
};

TEST(SdlWindowTest, CreatesAGlesContextWhereTheDriverHasOne)
{
    UseDummySdlDrivers("offscreen");
    [[maybe_unused]] const IgnoreDriverLeaks ignoreDriverLeaks;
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
