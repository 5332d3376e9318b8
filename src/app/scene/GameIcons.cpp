/*
 * Paints the game's icons from distance functions and packs them with the default shapes into one
 * atlas. A function gets a point measured in pixels from the picture's centre, y up, and returns a
 * value below 0 inside the shape. Layers are painted in order, later ones over earlier ones, and
 * Cut takes a shape out of what is already there. Sizes are fractions of half the picture, so an
 * icon keeps its proportions at any size.
 */
#include "app/scene/GameIcons.h"

#include "engine/assets/ProceduralSprites.h"
#include "engine/assets/ShapePainting.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace app
{

namespace
{
using engine::ShapePainting::Cut;
using engine::ShapePainting::Paint;
using engine::ShapePainting::RoundBox;
using engine::ShapePainting::Segment;

// A white picture can take its colour from the image that shows it; the coin brings its own
// colours.
constexpr glm::vec3 White{1.0f};
} // namespace

engine::SpritePixels CoinIcon(int size)
{
    engine::SpritePixels picture(size, size);
    const float r = float(size) * 0.5f;
    // The full disc comes first and the smaller face covers it up to 0.82 of the radius, so what
    // is left of the disc is the darker rim.
    Paint(picture, {0.80f, 0.52f, 0.08f}, [&](glm::vec2 p) { return glm::length(p) - r; });
    Paint(picture, {1.00f, 0.80f, 0.20f}, [&](glm::vec2 p) { return glm::length(p) - r * 0.82f; });
    // The absolute value turns a circle into a band: from 0.57 to 0.67 of the radius, about 36 to
    // 43 pixels from the centre at size 128.
    Paint(picture, {0.93f, 0.66f, 0.12f},
          [&](glm::vec2 p) { return std::abs(glm::length(p) - r * 0.62f) - r * 0.05f; });
    // A highlight stroke on the upper left.
    Paint(picture, {1.00f, 0.95f, 0.70f},
          [&](glm::vec2 p)
          { return Segment(p, r * glm::vec2(-0.45f, 0.1f), r * glm::vec2(-0.1f, 0.45f)) - r * 0.07f; });
    return picture;
}

engine::SpritePixels GearIcon(int size)
{
    engine::SpritePixels picture(size, size);
    const float r = float(size) * 0.5f;
    constexpr int Teeth = 8;
    Paint(picture, White,
          [&](glm::vec2 p)
          {
              const float angle = std::atan2(p.y, p.x);
              // A smoothed square wave makes the teeth.
              const float wave = std::clamp(std::cos(angle * Teeth) * 3.0f, -1.0f, 1.0f);
              // The wave moves the edge between 0.80 and 0.92 of the radius, less one pixel: at
              // size 128, from about 50 in a gap to 58 on a tooth, which stays inside the
              // picture's 64.
              const float outer = r * (0.80f + 0.12f * (wave * 0.5f + 0.5f)) - 1.0f;
              return glm::length(p) - outer;
          });
    // The hole has to be cut after the gear is painted, or the paint would fill it again.
    Cut(picture, [&](glm::vec2 p) { return glm::length(p) - r * 0.30f; });
    return picture;
}

engine::SpritePixels PadlockIcon(int size)
{
    engine::SpritePixels picture(size, size);
    const float s = float(size) * 0.5f;
    // Shackle: the upper half of a ring.
    Paint(picture, White,
          [&](glm::vec2 p)
          {
              const glm::vec2 c(0.0f, s * 0.15f);
              // A band around c from 0.31 to 0.53 of s, about 20 to 34 pixels at size 128.
              const float ring = std::abs(glm::length(p - c) - s * 0.42f) - s * 0.11f;
              return p.y < c.y ? std::max(ring, std::abs(p.x) - s * 0.53f) : ring;
          });
    Paint(picture, White,
          [&](glm::vec2 p) {
              return RoundBox(p - glm::vec2(0.0f, -s * 0.38f), {s * 0.72f, s * 0.56f}, s * 0.14f);
          });
    Cut(picture,
        [&](glm::vec2 p)
        {
            const float hole = glm::length(p - glm::vec2(0.0f, -s * 0.30f)) - s * 0.13f;
            const float slot = RoundBox(p - glm::vec2(0.0f, -s * 0.50f), {s * 0.05f, s * 0.18f}, s * 0.04f);
            // The smaller of two distances is the union of both shapes, so one cut takes out the
            // round hole and the slot as a single keyhole.
            return std::min(hole, slot);
        });
    return picture;
}

std::shared_ptr<engine::SpriteAtlas> BuildUiAtlas()
{
    constexpr int Icon = 128;
    engine::SpriteAtlasBuilder builder;
    engine::ProceduralSprites::AddDefaultShapes(builder);
    const glm::ivec2 icon(Icon);
    // The painter must return a picture of the size registered beside it, so both use Icon. The
    // name is what the HUD and the bonus panels ask for.
    builder.Add("Coin", icon, [] { return CoinIcon(Icon); });
    builder.Add("Gear", icon, [] { return GearIcon(Icon); });
    builder.Add("Padlock", icon, [] { return PadlockIcon(Icon); });
    return builder.Build();
}

} // namespace app
