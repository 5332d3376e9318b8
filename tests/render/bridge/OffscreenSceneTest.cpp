// A small engine scene rendered offscreen through the bridge and checked in
// the PNG it writes: boxes where the engine's camera sees them, an image, and
// a text line with a sprite tag inside its rectangle.

#include "BridgeScene.h"

#include "engine/assets/Font.h"
#include "engine/assets/ProceduralSprites.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/headless/TempFolder.h"
#include "render/OffscreenCapture.h"
#include "render/PngReader.h"
#include "render/RenderError.h"
#include "render/bridge/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bridge_test
{
namespace
{

// The engine's shapes and a gold coin of this test's own (the game's icons
// belong to the program, above this layer).
std::shared_ptr<engine::SpriteAtlas> BuildTestAtlas()
{
    engine::SpriteAtlasBuilder builder;
    engine::ProceduralSprites::AddDefaultShapes(builder);
    engine::SpritePixels coin = engine::ProceduralSprites::Circle(64);
    for (std::size_t i = 0; i < coin.Rgba.size(); i += 4)
    {
        coin.Rgba[i] = 230;
        coin.Rgba[i + 1] = 180;
        coin.Rgba[i + 2] = 40;
    }
    builder.Add("Coin", std::move(coin));
    return builder.Build();
}

struct PixelBox
{
    int MinX = 0, MinY = 0, MaxX = -1, MaxY = -1;
};

PixelBox ScreenBox(const engine::ui::RectTransform& rect)
{
    const auto corners = rect.ScreenCorners();
    PixelBox box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const glm::vec2 c : corners)
    {
        box.MinX = std::min(box.MinX, int(std::floor(c.x)));
        box.MinY = std::min(box.MinY, int(std::floor(c.y)));
        box.MaxX = std::max(box.MaxX, int(std::ceil(c.x)));
        box.MaxY = std::max(box.MaxY, int(std::ceil(c.y)));
    }
    return box;
}

std::string Text(render::Image::Rgba p)
{
    return "(" + std::to_string(p.R) + ", " + std::to_string(p.G) + ", " + std::to_string(p.B) + ")";
}

class OffscreenSceneTest : public testing::Test
{
protected:
    // The scene stepped and rendered `frames` times through the bridge; the
    // last frame as written to the PNG file `name`.
    render::Image RenderToPng(const std::string& name, int frames,
                              std::optional<glm::vec4> clear = std::nullopt)
    {
        render::bridge::SceneRenderer bridge(Scene.Engine);
        if (clear)
        {
            bridge.ClearColor = *clear;
        }
        const std::string path = (Folder.Path() / name).string();
        try
        {
            render::CaptureOffscreen(
                BridgeScene::Width, BridgeScene::Height, frames,
                [&](render::Renderer& renderer, glm::ivec2 size, int)
                {
                    Scene.Engine.Frame(1.0 / 60.0);
                    bridge.Render(renderer, size);
                },
                path);
        }
        catch (const render::RenderError& error)
        {
            ADD_FAILURE() << error.what();
            return {};
        }
        return render::ReadPng(path);
    }

    BridgeScene Scene;
    platform::TempFolder Folder;
};

TEST_F(OffscreenSceneTest, BoxesImageAndTextLandWhereTheSceneSaysInThePng)
{
    const glm::vec4 clear(0.1f, 0.1f, 0.1f, 1.0f);
    Scene.AddCamera();
    engine::GameObject& red = Scene.AddBox("Red", {-2.0f, 0.5f, 0.0f}, glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    engine::GameObject& blue =
        Scene.AddBox("Blue", {2.0f, 0.75f, 1.0f}, glm::vec4(0.1f, 0.2f, 0.9f, 1.0f), glm::vec3(1.5f));

    const auto atlas = BuildTestAtlas();
    engine::GameObject& canvas = Scene.AddCanvas();
    // An image in the top-left corner (canvas units; 0.25 px each here).
    engine::ui::RectTransform& imageRect =
        BridgeScene::AddRect(canvas, "Image", {0.0f, 1.0f}, {200.0f, -200.0f}, {240.0f, 240.0f});
    auto& image = imageRect.GetGameObject().AddComponent<engine::ui::Image>();
    image.SetSprite(atlas->Find("White"));
    image.SetColor({0.1f, 0.9f, 0.2f, 1.0f});
    // A text line with the coin as <sprite=0> along the bottom.
    engine::ui::RectTransform& textRect =
        BridgeScene::AddRect(canvas, "Line", {0.5f, 0.0f}, {0.0f, 200.0f}, {900.0f, 200.0f});
    auto& text = textRect.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetFont(engine::Font::Load(engine::DefaultFontPath));
    text.SetFontSize(120.0f);
    text.SetAlignment(engine::TextAlignH::Center, engine::TextAlignV::Middle);
    auto sprites = std::make_shared<engine::SpriteSet>();
    sprites->Sprites.push_back(atlas->Find("Coin"));
    text.SetSpriteSet(sprites);
    text.SetText("Coins <sprite=0> 42");
    Scene.Finish();

    const render::Image png = RenderToPng("scene.png", 2, clear);
    ASSERT_GT(png.Width, 0) << "nothing was rendered";

    // Right size, and not blank.
    ASSERT_EQ(png.Width, BridgeScene::Width);
    ASSERT_EQ(png.Height, BridgeScene::Height);
    int drawn = 0;
    for (int y = 0; y < png.Height; ++y)
        for (int x = 0; x < png.Width; ++x)
            drawn += png.At(x, y).R != 26 || png.At(x, y).G != 26 || png.At(x, y).B != 26;
    EXPECT_GT(drawn, png.Width * png.Height / 50);

    // Each box's colour where the engine's camera sees its centre; the red one
    // (at -x) on the left, the blue one on the right.
    const glm::vec3 redAt = Scene.Camera->WorldToScreenPoint(red.GetTransform().Position());
    const glm::vec3 blueAt = Scene.Camera->WorldToScreenPoint(blue.GetTransform().Position());
    EXPECT_LT(redAt.x, BridgeScene::Width / 2.0f);
    EXPECT_GT(blueAt.x, BridgeScene::Width / 2.0f);
    const render::Image::Rgba redPixel = png.At(int(redAt.x), int(redAt.y));
    const render::Image::Rgba bluePixel = png.At(int(blueAt.x), int(blueAt.y));
    EXPECT_TRUE(redPixel.R > 120 && redPixel.R > redPixel.G * 3 && redPixel.R > redPixel.B * 3)
        << Text(redPixel);
    EXPECT_TRUE(bluePixel.B > 120 && bluePixel.B > bluePixel.R * 3 && bluePixel.B > bluePixel.G * 2)
        << Text(bluePixel);

    // The image's colour in the middle of its rectangle.
    const PixelBox imageBox = ScreenBox(imageRect);
    const render::Image::Rgba imagePixel =
        png.At((imageBox.MinX + imageBox.MaxX) / 2, (imageBox.MinY + imageBox.MaxY) / 2);
    EXPECT_TRUE(imagePixel.G > 200 && imagePixel.R < 60 && imagePixel.B < 80) << Text(imagePixel);

    // The text: white glyph pixels and the gold coin of the sprite tag, all
    // inside the text's rectangle.
    const PixelBox textBox = ScreenBox(textRect);
    int whiteInside = 0, whiteOutside = 0, goldInside = 0;
    for (int y = 0; y < png.Height; ++y)
    {
        for (int x = 0; x < png.Width; ++x)
        {
            const render::Image::Rgba p = png.At(x, y);
            const bool inside =
                x >= textBox.MinX && x <= textBox.MaxX && y >= textBox.MinY && y <= textBox.MaxY;
            if (p.R > 200 && p.G > 200 && p.B > 200)
            {
                (inside ? whiteInside : whiteOutside)++;
            }
            if (inside && p.R > 180 && p.G > 120 && p.B < 90 && p.R > p.B + 100)
            {
                ++goldInside;
            }
        }
    }
    EXPECT_GT(whiteInside, 40) << "glyph pixels inside the text rectangle";
    EXPECT_EQ(whiteOutside, 0) << "white pixels outside the text rectangle";
    EXPECT_GT(goldInside, 10) << "the coin of <sprite=0>";
}

// The very first rendered frame (a screenshot) already shows a shadow as a
// soft round dot: dark under the object, nothing at the corners of its quad.
TEST_F(OffscreenSceneTest, AShadowInTheFirstFrameIsASoftDiscNotASquare)
{
    Scene.AddCamera({0.0f, 8.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
    Scene.AddBox("Ground", {0.0f, -0.05f, 0.0f}, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f), {20.0f, 0.1f, 20.0f});
    engine::GameObject& figure = Scene.Main.CreateGameObject("Figure");
    figure.AddComponent<engine::BlobShadow>(1.0f, 0.6f);
    Scene.Finish();

    const render::Image png = RenderToPng("shadow.png", 1);
    ASSERT_GT(png.Width, 0) << "nothing was rendered";
    const auto at = [&](glm::vec3 world)
    {
        const glm::vec3 screen = Scene.Camera->WorldToScreenPoint(world);
        const int x = int(screen.x);
        const int y = int(screen.y);
        EXPECT_TRUE(x >= 0 && x < png.Width && y >= 0 && y < png.Height) << "in view: " << x << ", " << y;
        return png.At(std::clamp(x, 0, png.Width - 1), std::clamp(y, 0, png.Height - 1));
    };
    const render::Image::Rgba ground = at({0.0f, 0.0f, 1.6f});
    const render::Image::Rgba middle = at({0.0f, 0.0f, 0.0f});
    const render::Image::Rgba corner = at({0.9f, 0.0f, 0.9f}); // inside the quad, outside the disc
    EXPECT_LT(middle.R + 60, ground.R) << Text(middle) << " on " << Text(ground);
    EXPECT_NEAR(corner.R, ground.R, 3) << Text(corner) << " on " << Text(ground);
}

// A window draws only a changed picture: Prepare says whether the frame
// differs from the one drawn last, whatever changed (a mesh moving, a UI
// image's colour, the viewport), and that only the UI changed when so.
TEST_F(OffscreenSceneTest, APictureIsRedrawnOnlyWhenSomethingInItChanged)
{
    Scene.AddCamera();
    engine::GameObject& box = Scene.AddBox("Box", {0.0f, 0.5f, 0.0f}, glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    const auto atlas = BuildTestAtlas();
    engine::GameObject& canvas = Scene.AddCanvas();
    auto& image = BridgeScene::AddRect(canvas, "Image", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f})
                      .GetGameObject()
                      .AddComponent<engine::ui::Image>();
    image.SetSprite(atlas->Find("White"));
    Scene.Finish();

    struct Step
    {
        const char* What;
        std::function<void()> Change;
        glm::ivec2 Viewport;
        bool Changed;
        bool UiChanged;
    };
    const glm::ivec2 size(BridgeScene::Width, BridgeScene::Height);
    const std::vector<Step> steps = {
        {"the first frame", [] {}, size, true, true},
        {"nothing", [] {}, size, false, false},
        {"the box moved",
         [&] {
             box.GetTransform().SetLocalPosition({1.0f, 0.5f, 0.0f});
         },
         size, true, false},
        {"the image's colour",
         [&] {
             image.SetColor({0.2f, 0.8f, 0.2f, 1.0f});
         },
         size, true, true},
        {"the viewport", [] {}, size / 2, true, true},
        {"nothing again", [] {}, size / 2, false, false},
    };
    render::bridge::SceneRenderer bridge(Scene.Engine);
    std::vector<std::string> wrong;
    try
    {
        render::CaptureOffscreen(
            BridgeScene::Width, BridgeScene::Height, static_cast<int>(steps.size()),
            [&](render::Renderer& renderer, glm::ivec2, int index)
            {
                const Step& step = steps[static_cast<std::size_t>(index)];
                step.Change();
                Scene.Engine.Frame(1.0 / 60.0);
                const bool changed = bridge.Prepare(renderer, step.Viewport);
                if (changed != step.Changed || bridge.UiChanged() != step.UiChanged)
                {
                    wrong.push_back(step.What);
                }
                if (changed)
                {
                    bridge.Draw(renderer, step.Viewport);
                }
            },
            (Folder.Path() / "redraw.png").string());
    }
    catch (const render::RenderError& error)
    {
        FAIL() << error.what();
    }
    EXPECT_TRUE(wrong.empty()) << "wrong answer after: " << testing::PrintToString(wrong);
}

// A screen that covers the whole picture with an opaque image (the map):
// what moves or changes under it neither counts as a change nor shows; what
// is over it does, and so does everything once the cover lets the scene through.
TEST_F(OffscreenSceneTest, WhatAnOpaqueScreenCoversChangesNothingOnScreen)
{
    Scene.AddCamera();
    engine::GameObject& box = Scene.AddBox("Box", {0.0f, 0.5f, 0.0f}, glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    const std::shared_ptr<engine::Font> font = engine::Font::Load(engine::DefaultFontPath);
    engine::GameObject& canvas = Scene.AddCanvas();
    auto addText = [&](const char* name, glm::vec2 position)
    {
        auto& text = BridgeScene::AddRect(canvas, name, {0.5f, 0.5f}, position, {900.0f, 200.0f})
                         .GetGameObject()
                         .AddComponent<engine::ui::Text>();
        text.SetFont(font);
        text.SetFontSize(120.0f);
        text.SetText("29 pieces left");
        return &text;
    };
    engine::ui::Text* under = addText("Hud", {0.0f, -600.0f});
    // Far larger than the picture (a canvas unit is 0.25 px here).
    auto& cover = BridgeScene::AddRect(canvas, "Map", {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 8000.0f})
                      .GetGameObject()
                      .AddComponent<engine::ui::Image>();
    cover.SetColor({0.16f, 0.3f, 0.45f, 1.0f}); // plain colour
    cover.GetGameObject().SetActive(false);
    engine::ui::Text* over = addText("Coins", {0.0f, 600.0f});
    Scene.Finish();

    struct Step
    {
        const char* What;
        std::function<void()> Change;
        bool Changed;
    };
    const std::vector<Step> steps = {
        {"the first frame", [] {}, true},
        {"the box moved",
         [&] {
             box.GetTransform().SetLocalPosition({1.0f, 0.5f, 0.0f});
         },
         true},
        {"the map opened", [&] { cover.GetGameObject().SetActive(true); }, true},
        {"the box moved under it",
         [&] {
             box.GetTransform().SetLocalPosition({-1.0f, 0.5f, 0.0f});
         },
         false},
        {"a text under it changed", [&] { under->SetText("28 pieces left"); }, false},
        {"a text over it changed", [&] { over->SetText("1.39k"); }, true},
        {"nothing", [] {}, false},
        {"the map let the scene through",
         [&] {
             cover.SetColor({0.16f, 0.3f, 0.45f, 0.9f});
         },
         true},
        {"the box moved under the see-through map",
         [&] {
             box.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
         },
         true},
    };
    render::bridge::SceneRenderer bridge(Scene.Engine);
    std::vector<std::string> wrong;
    const glm::ivec2 size(BridgeScene::Width, BridgeScene::Height);
    try
    {
        render::CaptureOffscreen(
            BridgeScene::Width, BridgeScene::Height, static_cast<int>(steps.size()),
            [&](render::Renderer& renderer, glm::ivec2, int index)
            {
                const Step& step = steps[static_cast<std::size_t>(index)];
                step.Change();
                Scene.Engine.Frame(1.0 / 60.0);
                const bool changed = bridge.Prepare(renderer, size);
                if (changed != step.Changed)
                {
                    wrong.push_back(step.What);
                }
                bridge.Draw(renderer, size);
            },
            (Folder.Path() / "covered.png").string());
    }
    catch (const render::RenderError& error)
    {
        FAIL() << error.what();
    }
    EXPECT_TRUE(wrong.empty()) << "wrong answer after: " << testing::PrintToString(wrong);
}

} // namespace
} // namespace bridge_test
