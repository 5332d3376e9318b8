/*
 * Fills a RenderFrame with a repeatable test scene: meshes for ground, building and figures, world
 * quads for bars and sparks, and UI quads for the HUD. The constructor uploads the two atlases and
 * Build refers to them by id, so Build belongs between construction and Unload. Motion comes from
 * the frame index alone, so the same index and viewport describe the same frame. Build empties the
 * lists, sets the camera that the sparks need, then appends layer by layer, with backgrounds ahead
 * of what lies on them.
 */
#include "ReferenceScene.h"

#include "ReferenceAtlases.h"
#include "render/WorldQuadBuilder.h"

#include <cmath>
#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace render::demo
{
namespace
{

constexpr int BuildingColumns = 6;
constexpr int BuildingRows = 6;
constexpr int BuildingLayers = 8;
constexpr int FigureCount = 50;
constexpr int SparkCount = 40;
constexpr int FigureBars = 5;

// Transforms apply from right to left: scale, then yaw about Y, then move. Size therefore follows
// the box's own axes, and position is not scaled.
glm::mat4 BoxAt(glm::vec3 position, glm::vec3 size, float yaw = 0.0f)
{
    glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
    model = glm::rotate(model, yaw, glm::vec3(0, 1, 0));
    return glm::scale(model, size);
}

// A small figure: legs, body, head, arms, hat and a bag, all boxes.
void AddFigure(RenderFrame& frame, glm::vec3 feet, float yaw, float phase, glm::vec4 shirt)
{
    // Parts are placed relative to the feet, with the front towards +z and the bag at -z; root
    // then turns and moves them as one.
    const glm::mat4 root = glm::rotate(glm::translate(glm::mat4(1.0f), feet), yaw, glm::vec3(0, 1, 0));
    const float swing = std::sin(phase) * 0.12f;
    auto part = [&](glm::vec3 position, glm::vec3 size, glm::vec4 color) {
        frame.Meshes.push_back({root * glm::scale(glm::translate(glm::mat4(1.0f), position), size), color});
    };
    const glm::vec4 trousers(0.2f, 0.25f, 0.45f, 1.0f);
    const glm::vec4 skin(0.95f, 0.78f, 0.62f, 1.0f);
    // The legs swing opposite ways by at most 0.12, and each arm goes against the leg on its own
    // side.
    part({-0.1f, 0.2f, swing}, {0.14f, 0.4f, 0.14f}, trousers);
    part({0.1f, 0.2f, -swing}, {0.14f, 0.4f, 0.14f}, trousers);
    part({0.0f, 0.6f, 0.0f}, {0.4f, 0.42f, 0.24f}, shirt);
    part({0.0f, 0.95f, 0.0f}, {0.26f, 0.26f, 0.26f}, skin);
    part({-0.26f, 0.6f, -swing}, {0.1f, 0.38f, 0.1f}, shirt);
    part({0.26f, 0.6f, swing}, {0.1f, 0.38f, 0.1f}, shirt);
    part({0.0f, 1.12f, 0.0f}, {0.3f, 0.08f, 0.3f}, glm::vec4(0.95f, 0.8f, 0.1f, 1.0f));
    part({0.0f, 0.65f, -0.2f}, {0.3f, 0.3f, 0.16f}, glm::vec4(0.55f, 0.35f, 0.2f, 1.0f));
}

} // namespace

ReferenceScene::ReferenceScene(Renderer& renderer)
{
    const Image sprites = MakeSpriteAtlas();
    // The pixels belong to images local to this constructor, so the pointers passed here are valid
    // just until it returns.
    m_Sprites = renderer.CreateTexture(sprites.Width, sprites.Height, sprites.Pixels.data());
    const FontAtlas font = MakeFontAtlas();
    m_Font = renderer.CreateTexture(font.Width, font.Height, font.Alpha.data(), TextureFormat::Alpha8);
}

void ReferenceScene::Unload(Renderer& renderer)
{
    // This must be the renderer given to the constructor. Build puts both ids into its quads, so
    // it must not run after this.
    renderer.DestroyTexture(m_Sprites);
    renderer.DestroyTexture(m_Font);
}

void ReferenceScene::AddText(RenderFrame& frame, std::string_view text, glm::vec2 topLeft, float height,
                             glm::vec4 color) const
{
    // Keeps the cell's proportions: height 24 gives an advance of 16. A space moves the pen
    // without costing a quad, and long text is not wrapped.
    const float advance = height * GlyphAspect;
    glm::vec2 pen = topLeft;
    for (char c : text)
    {
        if (c != ' ')
            frame.UiQuads.push_back(UiQuad::Rect(pen.x, pen.y, advance, height, color, m_Font, GlyphUv(c)));
        pen.x += advance;
    }
}

void ReferenceScene::Build(RenderFrame& frame, glm::ivec2 viewport, int frameIndex) const
{
    frame.ClearLists();
    frame.View.Position = {0.0f, 17.0f, -19.0f};
    frame.View.Target = {0.0f, 0.0f, 1.5f};
    frame.View.FovY = 45.0f;
    frame.ClearColor = {0.53f, 0.74f, 0.86f, 1.0f};
    // The clock assumes 60 frames a second whatever the real speed, so index 30 is 0.5 seconds.
    const float time = float(frameIndex) / 60.0f;
    const float pi = glm::pi<float>();

    // Ground and road.
    frame.Meshes.push_back({BoxAt({0, -0.1f, 2}, {24, 0.2f, 40}), {0.45f, 0.7f, 0.35f, 1}});
    frame.Meshes.push_back({BoxAt({0, 0.01f, -4}, {3, 0.02f, 30}), {0.55f, 0.55f, 0.58f, 1}});

    // The building: a block of coloured bricks.
    for (int layer = 0; layer < BuildingLayers; ++layer)
        for (int row = 0; row < BuildingRows; ++row)
            for (int column = 0; column < BuildingColumns; ++column)
            {
                // Five shades from 0.75 to 0.95. Adjacent bricks along any axis get different
                // ones, so they stay distinct.
                const float shade = 0.75f + 0.05f * float((row + column + layer) % 5);
                // Bricks of 0.58 on a 0.62 pitch leave gaps of 0.04 sideways; the layer pitch of
                // 0.6 leaves 0.02.
                const glm::vec3 position(-3.0f + column * 0.62f + 1.5f, 0.3f + layer * 0.6f,
                                         4.0f + row * 0.62f);
                frame.Meshes.push_back(
                    {BoxAt(position, glm::vec3(0.58f)), {0.85f * shade, 0.45f * shade, 0.3f * shade, 1}});
            }

    // Figures walking a loop around the building.
    for (int i = 0; i < FigureCount; ++i)
    {
        // The figures are 7.2 degrees apart and circle together at 0.3 radians a second.
        const float angle = 2.0f * pi * float(i) / FigureCount + time * 0.3f;
        const glm::vec3 feet(std::cos(angle) * 6.5f, 0.0f, 5.5f + std::sin(angle) * 8.0f);
        const glm::vec4 shirt(0.3f + 0.6f * float(i % 3) / 2.0f, 0.5f, 0.9f - 0.6f * float(i % 4) / 3.0f, 1);
        // A yaw of -angle points the figure roughly along its path: at angle 0 it stands at the +x
        // end and heads for +z. Adding i to the phase keeps neighbours out of step.
        AddFigure(frame, feet, -angle, time * 8.0f + float(i), shirt);
        if (i < FigureBars)
        {
            // A world-space countdown bar hanging over the figure.
            const glm::mat4 canvas = glm::translate(glm::mat4(1.0f), feet + glm::vec3(0, 1.6f, 0)) *
                                     glm::rotate(glm::mat4(1.0f), pi, glm::vec3(0, 1, 0));
            WorldQuad back;
            back.Corners = CanvasCorners(canvas, {-0.5f, -0.08f}, {1.0f, 0.16f});
            back.Color = {0.1f, 0.1f, 0.1f, 0.7f};
            frame.WorldQuads.push_back(back);
            WorldQuad bar = back;
            bar.Color = {0.3f, 0.9f, 0.3f, 1.0f};
            // Empties in 5 seconds, then starts again, staggered by 0.15 per figure: bar 2 at 1
            // second has 0.2 + 0.3 = 0.5 used and half left. It shares the corners of the back,
            // which is added first.
            bar.FillShape = {FillMode::Horizontal, 1.0f - std::fmod(time * 0.2f + 0.15f * i, 1.0f), 0, true};
            frame.WorldQuads.push_back(bar);
        }
    }

    // Sparks rising over the truck area, additive.
    for (int i = 0; i < SparkCount; ++i)
    {
        // Each spark repeats every second. It has faded out by the top, which hides the jump back
        // down; at t 0.5 it is at height 2 with alpha 0.5.
        const float t = std::fmod(time + float(i) * 0.037f, 1.0f);
        const glm::vec3 center(std::sin(float(i) * 2.3f) * 1.5f, 0.5f + t * 3.0f,
                               -3.0f + std::cos(float(i)) * 1.0f);
        WorldQuad spark;
        // Reads the camera from frame.View, which must be set before this loop.
        spark.Corners = BillboardCorners(frame.View, center, glm::vec2(0.4f), float(i));
        spark.Texture = m_Sprites;
        spark.Uv = SpriteUv(Sprite::SoftDot);
        spark.Color = {1.0f, 0.85f, 0.3f, 1.0f - t};
        spark.Blend = BlendMode::Additive;
        frame.WorldQuads.push_back(spark);
    }

    // HUD: panels, icons and buttons, laid out for a portrait phone screen.
    const float w = float(viewport.x);
    const float h = float(viewport.y);
    // Sizes are in tenths of the screen width, so the HUD scales with width; at 540 pixels a unit
    // is 54.
    const float unit = w / 10.0f;
    const glm::vec4 white(1.0f);
    auto sprite = [&](Sprite s, float x, float y, float sw, float sh, glm::vec4 color, Fill fill = {})
    {
        UiQuad quad = UiQuad::Rect(x, y, sw, sh, color, m_Sprites, SpriteUv(s));
        quad.FillShape = fill;
        frame.UiQuads.push_back(quad);
    };
    sprite(Sprite::Panel, unit * 0.2f, unit * 0.3f, unit * 4.2f, unit * 1.0f, {0.1f, 0.1f, 0.15f, 0.75f});
    sprite(Sprite::Coin, unit * 0.3f, unit * 0.35f, unit * 0.9f, unit * 0.9f, white);
    sprite(Sprite::Panel, unit * 5.6f, unit * 0.3f, unit * 4.2f, unit * 1.0f, {0.1f, 0.1f, 0.15f, 0.75f});
    sprite(Sprite::Panel, unit * 5.7f, unit * 0.95f, unit * 4.0f, unit * 0.25f, {0.2f, 0.2f, 0.2f, 1.0f});
    // Covers the same rectangle as the dark track before it, filled to 65 percent, so the track
    // shows in the rest.
    sprite(Sprite::Panel, unit * 5.7f, unit * 0.95f, unit * 4.0f, unit * 0.25f, {0.4f, 0.85f, 1.0f, 1.0f},
           {FillMode::Horizontal, 0.65f, 0, true});
    // Buttons 3.0 units wide on a 3.2 pitch. The text loop at the end repeats these x and y
    // formulas, so change both together.
    for (int i = 0; i < 3; ++i)
    {
        const float x = unit * (0.4f + i * 3.2f);
        const float y = h - unit * 2.6f;
        sprite(Sprite::Panel, x, y, unit * 3.0f, unit * 2.2f, {0.25f, 0.65f, 0.3f, 1.0f});
        sprite(Sprite::Coin, x + unit * 0.2f, y + unit * 1.35f, unit * 0.6f, unit * 0.6f, white);
        sprite(Sprite::Ring, x + unit * 2.0f, y + unit * 0.2f, unit * 0.8f, unit * 0.8f, {1, 1, 1, 0.35f});
    }
    for (int i = 0; i < 2; ++i)
    {
        // Side offer panels with their countdown rings.
        const float x = i == 0 ? unit * 0.2f : w - unit * 2.0f;
        const float y = h * 0.45f;
        sprite(Sprite::Panel, x, y, unit * 1.8f, unit * 1.8f, {0.95f, 0.6f, 0.2f, 0.9f});
        sprite(Sprite::Ring, x + unit * 0.2f, y + unit * 0.2f, unit * 1.4f, unit * 1.4f,
               {0.2f, 0.2f, 0.2f, 0.5f});
        // Runs down over 60 seconds with the second ring 0.3 ahead: at time 0 they show 1.0 and
        // 0.7. The dim ring beneath marks the part already gone.
        const float remaining = 1.0f - std::fmod(time / 60.0f + 0.3f * i, 1.0f);
        sprite(Sprite::Ring, x + unit * 0.2f, y + unit * 0.2f, unit * 1.4f, unit * 1.4f, white,
               {FillMode::Radial360, remaining, 2, true});
    }
    sprite(Sprite::Panel, unit * 2.0f, h * 0.2f, unit * 6.0f, unit * 0.5f, {0.0f, 0.0f, 0.0f, 0.4f});

    // Text lines, kept together so they share one draw call.
    const glm::vec4 gold(1.0f, 0.9f, 0.4f, 1.0f);
    AddText(frame, "1,234,567", {unit * 1.3f, unit * 0.5f}, unit * 0.6f, gold);
    AddText(frame, "LEVEL 12", {unit * 6.0f, unit * 0.38f}, unit * 0.45f, white);
    AddText(frame, "AWERAGE INCOMES", {unit * 2.2f, h * 0.2f + unit * 0.05f}, unit * 0.4f, white);
    AddText(frame, "12.5K/S", {unit * 4.0f, h * 0.2f + unit * 0.6f}, unit * 0.5f, gold);
    const char* const buttonNames[3] = {"SPEED", "POWER", "WORKER"};
    const char* const buttonPrices[3] = {"1.2K", "3.4K", "10K"};
    for (int i = 0; i < 3; ++i)
    {
        const float x = unit * (0.4f + i * 3.2f);
        const float y = h - unit * 2.6f;
        AddText(frame, buttonNames[i], {x + unit * 0.2f, y + unit * 0.3f}, unit * 0.4f, white);
        AddText(frame, buttonPrices[i], {x + unit * 0.9f, y + unit * 1.4f}, unit * 0.5f, gold);
    }
}

} // namespace render::demo
