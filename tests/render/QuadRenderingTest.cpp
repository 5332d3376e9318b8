/*
 * Checks textured, tinted and blended quads, both on screen and in the world, along with the life
 * of textures and the number of draw calls. A test creates its textures through the fixture's
 * renderer, lists quads in a frame, renders it and reads pixels or statistics. The renderer is
 * shared by the whole suite, so tests destroy the textures they create. That may happen before the
 * pixel checks, because Render has already returned a finished image.
 */
#include "OffscreenFixture.h"

#include "render/WorldQuadBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace render::test
{
namespace
{

class QuadRenderingTest : public OffscreenFixture
{
};

TEST_F(QuadRenderingTest, ImageQuadMapsTheTextureTopRowToTheTop)
{
    // 2 x 2 texels: red, green on the first row; blue, white on the second.
    const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const TextureId texture =
        GetRenderer().CreateTexture(2, 2, texels, TextureFormat::Rgba8, TextureFilter::Nearest);
    RenderFrame frame = BlackFrame();
    frame.UiQuads.push_back(UiQuad::Rect(40, 20, 40, 40, glm::vec4(1.0f), texture));
    const Image image = Render(frame);
    GetRenderer().DestroyTexture(texture);

    // Each texel covers 20 x 20 pixels, so the samples at 50 and 70 across, 30 and 50 down, hit
    // the four texel centres.
    EXPECT_TRUE(IsNear(image.At(50, 30), 255, 0, 0)) << PixelText(image.At(50, 30));
    EXPECT_TRUE(IsNear(image.At(70, 30), 0, 255, 0)) << PixelText(image.At(70, 30));
    EXPECT_TRUE(IsNear(image.At(50, 50), 0, 0, 255)) << PixelText(image.At(50, 50));
    EXPECT_TRUE(IsNear(image.At(70, 50), 255, 255, 255)) << PixelText(image.At(70, 50));
    EXPECT_TRUE(IsNear(image.At(39, 30), 0, 0, 0)) << "left of the quad: " << PixelText(image.At(39, 30));
    // The quad starts at y 20 and is 40 high, so row 59 is its last and row 60 is already
    // background.
    EXPECT_TRUE(IsNear(image.At(50, 60), 0, 0, 0)) << "below the quad: " << PixelText(image.At(50, 60));
}

TEST_F(QuadRenderingTest, TextLineOfGlyphQuadsStaysInsideItsRectangleInOneDrawCall)
{
    // An alpha-only atlas of two 4 x 8 glyphs: a solid block and a hollow box.
    std::vector<std::uint8_t> atlas(8 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // The left four columns are solid. The right four keep a border one texel wide around
            // a hole of 2 x 6 texels.
            const bool solid = x < 4;
            const bool border = x == 4 || x == 7 || y == 0 || y == 7;
            atlas[y * 8 + x] = (solid || border) ? 255 : 0;
        }
    const TextureId font =
        GetRenderer().CreateTexture(8, 8, atlas.data(), TextureFormat::Alpha8, TextureFilter::Nearest);
    // Each rectangle takes one half of the atlas width and its full height.
    const UvRect block{{0.0f, 0.0f}, {0.5f, 1.0f}};
    const UvRect hollow{{0.5f, 0.0f}, {1.0f, 1.0f}};
    const glm::vec4 yellow(1.0f, 1.0f, 0.0f, 1.0f);
    RenderFrame frame = BlackFrame();
    // "text" from x 20 to 84, y 40 to 72: four glyphs 16 x 32.
    for (int i = 0; i < 4; ++i)
        frame.UiQuads.push_back(
            UiQuad::Rect(20.0f + 16.0f * i, 40.0f, 16.0f, 32.0f, yellow, font, i % 2 ? hollow : block));
    const Image image = Render(frame);
    GetRenderer().DestroyTexture(font);

    EXPECT_EQ(GetRenderer().LastStats().UiQuads, 4);
    // The four quads share one texture, so they are expected to go out together.
    EXPECT_EQ(GetRenderer().LastStats().DrawCalls, 1);
    int tinted = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const bool inside = x >= 20 && x < 84 && y >= 40 && y < 72;
            const Image::Rgba p = image.At(x, y);
            if (IsNear(p, 255, 255, 0))
                ++tinted;
            if (!inside)
            {
                // An assertion, so the first stray pixel ends the test instead of reporting up to
                // 17152 of them.
                ASSERT_TRUE(IsNear(p, 0, 0, 0))
                    << "outside the text at " << x << ", " << y << ": " << PixelText(p);
            }
        }
    // A texel covers 4 x 4 pixels. Each hollow glyph adds 20 border texels, or 320 pixels, so a
    // full line has 1024 + 640 = 1664, and the bound fails if the hollow glyphs are missing.
    EXPECT_GT(tinted, 2 * 16 * 32) << "the two solid glyphs alone cover 1024 pixels";
    EXPECT_TRUE(IsNear(image.At(28, 56), 255, 255, 0)) << "solid glyph: " << PixelText(image.At(28, 56));
    // (44 - 36) / 4 = 2 columns into the second glyph and (56 - 40) / 4 = 4 rows down, which is
    // inside the hole.
    EXPECT_TRUE(IsNear(image.At(44, 56), 0, 0, 0))
        << "hole of the hollow glyph: " << PixelText(image.At(44, 56));
    EXPECT_TRUE(IsNear(image.At(37, 41), 255, 255, 0))
        << "border of the hollow glyph: " << PixelText(image.At(37, 41));
}

TEST_F(QuadRenderingTest, GroupAlphaBlendsOverWhatIsBehind)
{
    RenderFrame frame = BlackFrame();
    frame.UiQuads.push_back(UiQuad::Rect(0, 0, 80, 120, {0.0f, 0.0f, 1.0f, 1.0f}));
    // Listed second, so it blends over the blue quad where both cover x 40 to 79.
    frame.UiQuads.push_back(UiQuad::Rect(40, 0, 80, 120, {1.0f, 1.0f, 1.0f, 0.5f}));
    const Image image = Render(frame);

    // Red and green are 0.5 x 1 + 0.5 x 0, about 128; blue is 0.5 x 1 + 0.5 x 1 = 255. The
    // tolerance absorbs the rounding.
    EXPECT_TRUE(IsNear(image.At(60, 60), 128, 128, 255))
        << "half white over blue: " << PixelText(image.At(60, 60));
    EXPECT_TRUE(IsNear(image.At(100, 60), 128, 128, 128))
        << "half white over black: " << PixelText(image.At(100, 60));
    EXPECT_TRUE(IsNear(image.At(20, 60), 0, 0, 255)) << PixelText(image.At(20, 60));
}

TEST_F(QuadRenderingTest, DestroyedTextureDrawsMagentaAndUpdatedTextureShowsNewPixels)
{
    const std::uint8_t red[] = {255, 0, 0, 255};
    const std::uint8_t green[] = {0, 255, 0, 255};
    Renderer& renderer = GetRenderer();
    const TextureId kept = renderer.CreateTexture(1, 1, red);
    const TextureId gone = renderer.CreateTexture(1, 1, red);
    // The texture starts red, so a green pixel later proves that the update arrived.
    renderer.UpdateTexture(kept, 1, 1, green);
    renderer.DestroyTexture(gone);
    // The freed slot is reused; the stale id must not reach the new texture.
    const TextureId reused = renderer.CreateTexture(1, 1, red);
    // Makes sure the slot really was reused; otherwise the checks on the stale id would prove
    // less.
    EXPECT_EQ(reused.Index, gone.Index);
    EXPECT_FALSE(renderer.IsTextureAlive(gone));
    EXPECT_THROW(renderer.UpdateTexture(gone, 1, 1, green), RenderError);

    RenderFrame frame = BlackFrame();
    frame.UiQuads.push_back(UiQuad::Rect(0, 0, 50, 50, glm::vec4(1.0f), kept));
    frame.UiQuads.push_back(UiQuad::Rect(60, 0, 50, 50, glm::vec4(1.0f), gone));
    const Image image = Render(frame);
    renderer.DestroyTexture(kept);
    renderer.DestroyTexture(reused);

    EXPECT_TRUE(IsNear(image.At(25, 25), 0, 255, 0)) << PixelText(image.At(25, 25));
    // Red here would mean that the stale id had reached the texture now in its slot.
    EXPECT_TRUE(IsNear(image.At(85, 25), 255, 0, 255)) << PixelText(image.At(85, 25));
}

TEST_F(QuadRenderingTest, BadTextureArgumentsAreRefusedWithAReason)
{
    const std::uint8_t texel[] = {0, 0, 0, 0};
    // The sizes must be refused before any texel is read, since the array holds a single RGBA
    // texel.
    EXPECT_THROW(GetRenderer().CreateTexture(0, 4, texel), RenderError);
    EXPECT_THROW(GetRenderer().CreateTexture(4, 4, nullptr), RenderError);
    try
    {
        GetRenderer().CreateTexture(-3, 4, texel);
        FAIL() << "a negative width was accepted";
    }
    catch (const RenderError& error)
    {
        EXPECT_NE(std::string(error.what()).find("-3 x 4"), std::string::npos) << error.what();
    }
}

TEST_F(QuadRenderingTest, WorldQuadsFaceTheCameraAndHideBehindMeshes)
{
    RenderFrame frame = BlackFrame();
    frame.View.Position = {0.0f, 0.0f, -6.0f};
    frame.View.Target = {0.0f, 0.0f, 0.0f};
    // Full ambient light keeps the box bright blue whichever way its faces point.
    frame.Sun.Ambient = glm::vec3(1.0f);
    // A box in front of the right half of the particle.
    frame.Meshes.push_back(
        {glm::scale(glm::translate(glm::mat4(1.0f), {-1.0f, 0.0f, -1.0f}), glm::vec3(1.0f)),
         {0.0f, 0.0f, 1.0f, 1.0f}});
    WorldQuad particle;
    // The particle is centred at x -0.5 and turned by 0.3 radians. The box spans x -1.5 to -0.5
    // and z -1.5 to -0.5, between the camera and part of the particle.
    particle.Corners = BillboardCorners(frame.View, {-0.5f, 0.0f, 0.0f}, {2.0f, 2.0f}, 0.3f);
    particle.Color = {1.0f, 0.0f, 0.0f, 1.0f};
    frame.WorldQuads.push_back(particle);
    // A world-space canvas element, drawn after the particle at the same depth: it layers on top.
    WorldQuad label;
    // The corner (0, 0.4) and size (0.4, 0.4) put the label's centre at (0.2, 0.6), the point
    // sampled below. The particle covers that point as well, so green there shows the label on
    // top.
    label.Corners =
        CanvasCorners(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.0f}), {0.0f, 0.4f}, {0.4f, 0.4f});
    label.Color = {0.0f, 1.0f, 0.0f, 1.0f};
    frame.WorldQuads.push_back(label);
    const Image image = Render(frame);

    auto at = [&](glm::vec3 world)
    {
        const glm::ivec2 p(frame.View.WorldToScreen(world, {Width, Height}));
        return image.At(p.x, p.y);
    };
    EXPECT_GT(at({0.0f, -0.3f, 0.0f}).R, 200) << "particle: " << PixelText(at({0.0f, -0.3f, 0.0f}));
    // This point lies on the particle's plane, but the line of sight to it passes through the box
    // first.
    EXPECT_GT(at({-1.0f, 0.0f, 0.0f}).B, 200)
        << "box in front of the particle: " << PixelText(at({-1.0f, 0.0f, 0.0f}));
    EXPECT_GT(at({0.2f, 0.6f, 0.0f}).G, 200) << "canvas label: " << PixelText(at({0.2f, 0.6f, 0.0f}));
}

TEST_F(QuadRenderingTest, QuadsSwitchingTexturesSplitIntoRuns)
{
    const std::uint8_t white[] = {255, 255, 255, 255};
    const TextureId a = GetRenderer().CreateTexture(1, 1, white);
    const TextureId b = GetRenderer().CreateTexture(1, 1, white);
    RenderFrame frame = BlackFrame();
    // The runs are two, two and one quads, hence 3 draw calls. Grouping by texture would need just
    // 2 but would change the order in which overlapping quads are layered.
    for (TextureId texture : {a, a, b, b, a})
        frame.UiQuads.push_back(UiQuad::Rect(0, 0, 10, 10, glm::vec4(1.0f), texture));
    Render(frame);
    GetRenderer().DestroyTexture(a);
    GetRenderer().DestroyTexture(b);
    EXPECT_EQ(GetRenderer().LastStats().DrawCalls, 3);
}

} // namespace
} // namespace render::test
