/*
 * Paints the sprites that bring their own colours or shapes and packs them into one atlas.
 * BuildScreensAtlas registers names, sizes and mostly deferred painters with the builder; the
 * painters here tint ready-made white shapes or test sample points against a formula through
 * Shape. The world pictures come from PaintWorldPicturesLater and are matched to the worlds by
 * index, so both lists have to keep the same order.
 */
#include "app/scene/ScreensAtlas.h"

#include "app/scene/WorldPictures.h"
#include "engine/assets/ProceduralSprites.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app
{

namespace
{
namespace sprites = engine::ProceduralSprites;

constexpr int ButtonSize = 64;
// Also used as the nine-slice border, so the rounded corners keep their shape: of 64 pixels, 64 -
// 2 * 22 = 20 are left to stretch.
constexpr float ButtonRadius = 22.0f;
constexpr int WorldSize = 192;

// Multiplies the colour of white pictures.
engine::SpritePixels Tinted(engine::SpritePixels pixels, glm::vec3 color)
{
    for (std::size_t i = 0; i + 3 < pixels.Rgba.size(); i += 4)
    {
        for (int c = 0; c < 3; ++c)
        {
            const float value = static_cast<float>(pixels.Rgba[i + c]) * color[c];
            // The clamp comes before the cast because converting an out-of-range float to an 8-bit
            // integer is undefined. The fraction is dropped: 255 * 0.33 = 84.15 gives 84.
            pixels.Rgba[i + c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
    return pixels;
}

// A world's picture: a disc in the world's colour with a ring around it.
engine::SpritePixels WorldPicture(glm::vec3 color)
{
    engine::SpritePixels disc = Tinted(sprites::Circle(WorldSize), color);
    const engine::SpritePixels ring = sprites::Ring(WorldSize, 12.0f);
    for (std::size_t i = 0; i + 3 < disc.Rgba.size(); i += 4)
    {
        // The ring's alpha is the blend weight: at a = 0.5 a channel of 100 becomes 100 * 0.5 +
        // 250 * 0.5 = 175. The disc keeps its own alpha, so the ring cannot widen its outline.
        const float a = static_cast<float>(ring.Rgba[i + 3]) / 255.0f;
        for (int c = 0; c < 3; ++c)
        {
            disc.Rgba[i + c] =
                static_cast<std::uint8_t>(static_cast<float>(disc.Rgba[i + c]) * (1.0f - a) + 250.0f * a);
        }
    }
    return disc;
}

// A white picture of the shape `inside` (x and y from 0 to 1, y down), each
// pixel sampled 4 x 4 times for soft edges.
template <typename Inside>
engine::SpritePixels Shape(int size, Inside inside)
{
    engine::SpritePixels pixels(size, size);
    constexpr int Samples = 4;
    for (int py = 0; py < size; ++py)
    {
        for (int px = 0; px < size; ++px)
        {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
            {
                for (int sx = 0; sx < Samples; ++sx)
                {
                    const float x =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / Samples) / size;
                    const float y =
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / Samples) / size;
                    hits += inside(x, y) ? 1 : 0;
                }
            }
            const std::size_t at = (static_cast<std::size_t>(py) * size + px) * 4;
            pixels.Rgba[at] = pixels.Rgba[at + 1] = pixels.Rgba[at + 2] = 255;
            // Coverage becomes alpha: 8 hits of 16 give 255 * 8 / 16 = 127, and 16 hits give 255.
            pixels.Rgba[at + 3] = static_cast<std::uint8_t>(255 * hits / (Samples * Samples));
        }
    }
    return pixels;
}

// A builder's hard hat: a dome on a wide brim, with a ridge cut down its middle.
bool InHelmet(float x, float y)
{
    const float dx = (x - 0.5f) / 0.36f;
    const float dy = (y - 0.64f) / 0.46f;
    const bool dome = y <= 0.64f && dx * dx + dy * dy <= 1.0f && std::abs(x - 0.5f) > 0.035f;
    // Distance to the nearest point of a flat box, at most 0.06: a bar with round ends from x 0.06
    // to 0.94 and y 0.60 to 0.78, which overlaps the dome's foot.
    const float bx = x - std::clamp(x, 0.12f, 0.88f);
    const float by = y - std::clamp(y, 0.66f, 0.72f);
    return dome || bx * bx + by * by <= 0.06f * 0.06f;
}

// A globe: its outline, a meridian and the equator.
bool InGlobe(float x, float y)
{
    constexpr float Radius = 0.42f;
    constexpr float Line = 0.055f;
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > Radius)
    {
        return false;
    }
    const bool outline = r >= Radius - Line;
    // Equals 1 on an ellipse with half-axes 0.18 and 0.42. Multiplied by 0.18, the difference from
    // 1 is a true distance along the equator; towards the poles the line comes out thicker.
    const float meridian = std::sqrt((dx / 0.18f) * (dx / 0.18f) + (dy / Radius) * (dy / Radius));
    const bool onMeridian = std::abs(meridian - 1.0f) * 0.18f < Line * 0.5f || std::abs(dx) < Line * 0.5f;
    const bool equator = std::abs(dy) < Line * 0.5f;
    return outline || onMeridian || equator;
}

// A hand pointing down: the index finger below a fist, the thumb at its side.
bool InHand(float x, float y)
{
    // A rounded box: the point is pulled into the box shrunk by the radius, and the distance left
    // over is compared with the radius. The radius may not exceed half the shorter side, or
    // std::clamp gets its bounds reversed.
    const auto inRound = [x, y](float left, float top, float right, float bottom, float radius)
    {
        const float cx = std::clamp(x, left + radius, right - radius);
        const float cy = std::clamp(y, top + radius, bottom - radius);
        return x >= left && x <= right && y >= top && y <= bottom &&
               (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    const bool finger = inRound(0.40f, 0.40f, 0.60f, 0.97f, 0.10f);
    const bool fist = inRound(0.22f, 0.04f, 0.82f, 0.52f, 0.14f);
    const bool thumb = inRound(0.10f, 0.22f, 0.34f, 0.44f, 0.11f);
    return finger || fist || thumb;
}

} // namespace

std::string LockedPictureName(const std::string& icon)
{
    return icon + "Locked";
}

std::shared_ptr<engine::SpriteAtlas> BuildScreensAtlas(const game::Content& content)
{
    engine::SpriteAtlasBuilder builder;
    const glm::vec4 border(ButtonRadius);
    const glm::ivec2 button(ButtonSize);
    // The colour is captured by value, since the returned painter outlives this call's parameter.
    const auto buttonIn = [](glm::vec3 color)
    { return [color] { return Tinted(sprites::RoundedRect(ButtonSize, ButtonSize, ButtonRadius), color); }; };
    builder.Add(UpgradeCanSprite, button, buttonIn({0.33f, 0.74f, 0.30f}), border);
    builder.Add(UpgradeCantSprite, button, buttonIn({0.47f, 0.49f, 0.53f}), border);
    builder.Add(SwitchOnSprite, button, buttonIn({0.33f, 0.74f, 0.30f}), border);
    builder.Add(SwitchOffSprite, button, buttonIn({0.62f, 0.30f, 0.28f}), border);
    builder.Add(FillSprite, sprites::Solid(32, 32), glm::vec4(8.0f));
    const glm::ivec2 icon(96);
    builder.Add(HelmetSprite, icon, [] { return Shape(96, InHelmet); });
    builder.Add(GlobeSprite, icon, [] { return Shape(96, InGlobe); });
    builder.Add(HandSprite, icon, [] { return Shape(96, InHand); });
    const glm::ivec2 world(WorldSize);
    builder.Add(WorldOpenSprite, world, [] { return WorldPicture({1.0f, 1.0f, 1.0f}); });
    builder.Add(WorldClosedSprite, world,
                [] {
                    return Tinted(sprites::Circle(WorldSize), {0.35f, 0.35f, 0.38f});
                });
    std::vector<WorldPicturePainters> pictures = PaintWorldPicturesLater(content, WorldSize);
    for (std::size_t i = 0; i < content.Worlds.size(); ++i)
    {
        const std::string& icon = content.Worlds[i].Icon;
        // Without an icon name there is nothing to register the pictures under; the map's icons
        // fall back to WorldOpenSprite and WorldClosedSprite when a lookup returns a sprite
        // without a name.
        if (!icon.empty())
        {
            builder.Add(icon, world, std::move(pictures[i].Open));
            builder.Add(LockedPictureName(icon), world, std::move(pictures[i].Locked));
        }
    }
    return builder.Build();
}

} // namespace app
