/*
 * Draws short mesh lists into the fixture's 160 x 120 image, then checks chosen pixels, the draw
 * statistics or the whole picture. The helpers supply a common camera and light, place a mesh in
 * the world and find the pixel where a world point lands. Lit surfaces are judged by comparing
 * colour channels, not by exact values.
 */
#include "OffscreenFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render::test
{
namespace
{

class MeshRenderingTest : public OffscreenFixture
{
protected:
    // The camera sits above and in front (negative z), so a box at the origin shows both its top
    // and its -z face. Sun and ambient add up to 1.0 per channel.
    static RenderFrame BoxFrame()
    {
        RenderFrame frame = BlackFrame();
        frame.View.Position = {0.0f, 4.0f, -6.0f};
        frame.View.Target = {0.0f, 0.0f, 0.0f};
        frame.Sun.Direction = {0.0f, -1.0f, 0.0f};
        frame.Sun.Color = glm::vec3(0.7f);
        frame.Sun.Ambient = glm::vec3(0.3f);
        return frame;
    }

    // The conversion to integers drops the fraction, which gives the pixel holding the point. The
    // viewport passed here has to match the size Render draws at.
    glm::ivec2 ScreenPixel(const RenderFrame& frame, glm::vec3 world) const
    {
        return glm::ivec2(frame.View.WorldToScreen(world, {Width, Height}));
    }

    // GLM multiplies on the right, so the scale acts first and does not stretch the position:
    // depth 1 at z 3 spans z 2.5 to 3.5.
    static glm::mat4 BoxAt(glm::vec3 position, glm::vec3 size)
    {
        return glm::scale(glm::translate(glm::mat4(1.0f), position), size);
    }
};

TEST_F(MeshRenderingTest, BoxShowsItsColourLitFromAbove)
{
    RenderFrame frame = BoxFrame();
    frame.Meshes.push_back({BoxAt({0, 0, 0}, glm::vec3(1.0f)), {0.9f, 0.1f, 0.1f, 1.0f}});
    const Image image = Render(frame);

    const glm::ivec2 top = ScreenPixel(frame, {0.0f, 0.5f, 0.0f});
    const glm::ivec2 front = ScreenPixel(frame, {0.0f, 0.0f, -0.5f});
    const Image::Rgba topPixel = image.At(top.x, top.y);
    const Image::Rgba frontPixel = image.At(front.x, front.y);
    for (const Image::Rgba& p : {topPixel, frontPixel})
    {
        EXPECT_GT(p.R, 2 * p.G) << PixelText(p);
        EXPECT_GT(p.R, 2 * p.B) << PixelText(p);
    }
    // The top faces the light, the front does not: with wrong normals or culled
    // front faces (showing the box's inside) this ordering breaks.
    EXPECT_GT(topPixel.R, frontPixel.R + 40) << PixelText(topPixel) << " vs " << PixelText(frontPixel);
    EXPECT_TRUE(IsNear(image.At(2, 2), 0, 0, 0)) << "background: " << PixelText(image.At(2, 2));
}

TEST_F(MeshRenderingTest, NearerBoxHidesFartherOneWhateverTheListOrder)
{
    RenderFrame frame = BoxFrame();
    frame.Meshes.push_back({BoxAt({0, 0, 0}, glm::vec3(1.0f)), {0.9f, 0.1f, 0.1f, 1.0f}});
    frame.Meshes.push_back({BoxAt({0, 0, 3}, {5.0f, 3.0f, 1.0f}), {0.1f, 0.2f, 0.9f, 1.0f}});
    const Image image = Render(frame);

    const glm::ivec2 center = ScreenPixel(frame, {0.0f, 0.0f, -0.5f});
    EXPECT_GT(image.At(center.x, center.y).R, image.At(center.x, center.y).B)
        << PixelText(image.At(center.x, center.y));
    // x 2.0 is outside the red box (up to 0.5) but inside the blue one (up to 2.5), on its front
    // face at z 3 - 0.5 = 2.5.
    const glm::ivec2 side = ScreenPixel(frame, {2.0f, 0.0f, 2.5f});
    EXPECT_GT(image.At(side.x, side.y).B, 2 * image.At(side.x, side.y).R)
        << PixelText(image.At(side.x, side.y));
}

TEST_F(MeshRenderingTest, EveryPrimitiveKindDrawsInOneCallPerKind)
{
    RenderFrame frame = BoxFrame();
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere};
    // Three kinds with four copies each make 12 instances, expected in 3 draw calls.
    for (int i = 0; i < 3; ++i)
        for (int copy = 0; copy < 4; ++copy)
            frame.Meshes.push_back({BoxAt({-2.0f + 2.0f * i, 0.0f, copy * 0.1f}, glm::vec3(1.0f)),
                                    {0.1f, 0.9f, 0.1f, 1.0f},
                                    kinds[i]});
    const Image image = Render(frame);

    EXPECT_EQ(GetRenderer().LastStats().DrawCalls, 3);
    EXPECT_EQ(GetRenderer().LastStats().MeshInstances, 12);
    for (int i = 0; i < 3; ++i)
    {
        const glm::ivec2 p = ScreenPixel(frame, {-2.0f + 2.0f * i, 0.45f, 0.0f});
        EXPECT_GT(image.At(p.x, p.y).G, 2 * image.At(p.x, p.y).R)
            << "kind " << i << ": " << PixelText(image.At(p.x, p.y));
    }
}

TEST_F(MeshRenderingTest, SameFrameRendersTheSamePixelsTwice)
{
    RenderFrame frame = BoxFrame();
    // The rotation is the rightmost factor, so the box turns before the uneven scale, which skews
    // it.
    frame.Meshes.push_back({glm::rotate(BoxAt({0, 0, 0}, {1.5f, 0.5f, 1.0f}), 0.6f, glm::vec3(0, 1, 0)),
                            {0.8f, 0.6f, 0.2f, 1.0f}});
    const Image first = Render(frame);
    // BeginFrame ran once, in SetUp, so state left by the first draw that alters the picture shows
    // up here.
    const Image second = Render(frame);
    EXPECT_EQ(first.Pixels, second.Pixels);
}

} // namespace
} // namespace render::test
