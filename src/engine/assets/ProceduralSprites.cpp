/*
 * Draws white UI shapes by giving the painter a distance function for each one: negative inside
 * the shape, zero on its edge, positive outside. Points are measured from the picture's centre, so
 * dimensions are mostly written as fractions of half the size. The default set is registered with
 * an atlas builder, mostly as a size plus a function that draws the picture, and BuildDefaultAtlas
 * does the same with a builder of its own.
 */
#include "engine/assets/ProceduralSprites.h"

#include "engine/assets/ShapePainting.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace engine::ProceduralSprites
{

namespace
{

using ShapePainting::Paint;
using ShapePainting::Polygon;
using ShapePainting::RoundBox;
using ShapePainting::Segment;

constexpr glm::vec3 White{1.0f};

} // namespace

SpritePixels Solid(int width, int height)
{
    SpritePixels picture(width, height);
    // Filling every byte with 255 sets colour and alpha alike, giving opaque white.
    std::fill(picture.Rgba.begin(), picture.Rgba.end(), std::uint8_t{255});
    return picture;
}

SpritePixels RoundedRect(int width, int height, float radius)
{
    SpritePixels picture(width, height);
    const glm::vec2 half(float(width) * 0.5f, float(height) * 0.5f);
    Paint(picture, White, [&](glm::vec2 p) { return RoundBox(p, half, radius); });
    return picture;
}

SpritePixels Circle(int diameter)
{
    SpritePixels picture(diameter, diameter);
    const float r = float(diameter) * 0.5f;
    Paint(picture, White, [&](glm::vec2 p) { return glm::length(p) - r; });
    return picture;
}

SpritePixels Ring(int diameter, float thickness)
{
    SpritePixels picture(diameter, diameter);
    // The radius of the band's middle line, so the outer edge touches the picture's border. For
    // diameter 128 and thickness 14 it is 57, and the band runs from 50 to 64.
    const float r = float(diameter) * 0.5f - thickness * 0.5f;
    Paint(picture, White, [&](glm::vec2 p) { return std::abs(glm::length(p) - r) - thickness * 0.5f; });
    return picture;
}

SpritePixels Arrow(int size, ArrowDirection direction)
{
    SpritePixels picture(size, size);
    const float s = float(size) * 0.5f;
    // Drawn pointing up, then turned.
    const std::vector<glm::vec2> shape = {
        {0.0f, 0.9f * s},       {0.8f * s, 0.05f * s},  {0.3f * s, 0.05f * s}, {0.3f * s, -0.9f * s},
        {-0.3f * s, -0.9f * s}, {-0.3f * s, 0.05f * s}, {-0.8f * s, 0.05f * s}};
    Paint(picture, White,
          [&](glm::vec2 p)
          {
              // The sample point is turned instead of the outline, which takes the inverse
              // rotation. For Left, the point (-0.9s, 0) maps to (0, 0.9s), the tip of the upward
              // arrow.
              glm::vec2 q = p;
              switch (direction)
              {
              case ArrowDirection::Up:
                  break;
              case ArrowDirection::Down:
                  q = -p;
                  break;
              case ArrowDirection::Left:
                  q = {p.y, -p.x};
                  break;
              case ArrowDirection::Right:
                  q = {-p.y, p.x};
                  break;
              }
              return Polygon(q, shape);
          });
    return picture;
}

SpritePixels Check(int size)
{
    SpritePixels picture(size, size);
    const float s = float(size) * 0.5f;
    Paint(picture, White,
          [&](glm::vec2 p)
          {
              const float a = Segment(p, {-0.65f * s, 0.0f}, {-0.2f * s, -0.5f * s});
              const float b = Segment(p, {-0.2f * s, -0.5f * s}, {0.7f * s, 0.55f * s});
              // The smaller distance joins the two strokes, and the subtraction gives them
              // thickness: at size 128, s is 64 and each stroke reaches 8.32 to either side of its
              // line.
              return std::min(a, b) - 0.13f * s;
          });
    return picture;
}

SpritePixels Cross(int size)
{
    SpritePixels picture(size, size);
    const float s = float(size) * 0.5f;
    Paint(picture, White,
          [&](glm::vec2 p)
          {
              const float a = Segment(p, {-0.6f * s, -0.6f * s}, {0.6f * s, 0.6f * s});
              const float b = Segment(p, {-0.6f * s, 0.6f * s}, {0.6f * s, -0.6f * s});
              // Same joining and stroke width as in Check, so the two icons look equally heavy.
              return std::min(a, b) - 0.13f * s;
          });
    return picture;
}

void AddDefaultShapes(SpriteAtlasBuilder& builder)
{
    constexpr int Icon = 128;
    constexpr float PanelRadius = 24.0f;
    const glm::ivec2 icon(Icon);
    builder.Add("White", Solid(8, 8));
    // The slice border equals the corner radius, so each rounded corner lies wholly in a corner
    // slice. With 24 on each side of 64, a 16 by 16 middle is left to stretch. The stated size has
    // to match the one drawn.
    builder.Add(
        "RoundedRect", {64, 64}, [] { return RoundedRect(64, 64, PanelRadius); }, glm::vec4(PanelRadius));
    // The lambdas capture nothing, as Icon is a compile-time constant, so they hold no reference
    // to this function's locals.
    builder.Add("Circle", icon, [] { return Circle(Icon); });
    builder.Add("Ring", icon, [] { return Ring(Icon, 14.0f); });
    builder.Add("ArrowUp", icon, [] { return Arrow(Icon, ArrowDirection::Up); });
    builder.Add("ArrowDown", icon, [] { return Arrow(Icon, ArrowDirection::Down); });
    builder.Add("ArrowLeft", icon, [] { return Arrow(Icon, ArrowDirection::Left); });
    builder.Add("ArrowRight", icon, [] { return Arrow(Icon, ArrowDirection::Right); });
    builder.Add("Check", icon, [] { return Check(Icon); });
    builder.Add("Cross", icon, [] { return Cross(Icon); });
}

std::shared_ptr<SpriteAtlas> BuildDefaultAtlas()
{
    SpriteAtlasBuilder builder;
    AddDefaultShapes(builder);
    return builder.Build();
}

} // namespace engine::ProceduralSprites
