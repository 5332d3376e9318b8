#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Mesa's software rasterizer on the surfaceless platform: no display or GPU
    // needed. Set here too so running the binary by hand behaves like ctest
    // (the program started by the screenshot test inherits them).
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
