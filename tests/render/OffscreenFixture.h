#pragma once

#include "render/OffscreenCapture.h"
#include "render/RenderError.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace render::test
{

// One offscreen context for a whole test suite (making one costs tens of ms).
// A machine where EGL cannot make a context fails every test with the reason:
// CI must exercise this path, so it never skips.
class OffscreenFixture : public testing::Test
{
public:
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    static void SetUpTestSuite()
    {
        try
        {
            s_Session = std::make_unique<OffscreenSession>(glm::ivec2(Width, Height));
        }
        catch (const RenderError& error)
        {
            s_Error = error.what();
        }
    }
    static void TearDownTestSuite() { s_Session.reset(); }

protected:
    void SetUp() override
    {
        if (!s_Session)
            FAIL() << s_Error;
        s_Session->BeginFrame();
    }

    Renderer& GetRenderer() { return s_Session->GetRenderer(); }

    Image Render(const RenderFrame& frame)
    {
        s_Session->Draw(frame);
        return s_Session->ReadImage();
    }

    // A frame with a black background and nothing in it.
    static RenderFrame BlackFrame()
    {
        RenderFrame frame;
        frame.ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return frame;
    }

    static bool IsNear(Image::Rgba pixel, int r, int g, int b, int tolerance = 3)
    {
        return std::abs(pixel.R - r) <= tolerance && std::abs(pixel.G - g) <= tolerance &&
               std::abs(pixel.B - b) <= tolerance;
    }

    inline static std::unique_ptr<OffscreenSession> s_Session;
    inline static std::string s_Error;
};

inline std::string PixelText(Image::Rgba p)
{
    return "(" + std::to_string(p.R) + ", " + std::to_string(p.G) + ", " + std::to_string(p.B) + ", " +
           std::to_string(p.A) + ")";
}

} // namespace render::test
