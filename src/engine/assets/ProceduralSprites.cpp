#include "engine/assets/ProceduralSprites.h"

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

// Coverage of a pixel by a shape whose signed distance (pixels, negative
// inside) at the pixel centre is d.
float Coverage(float d)
{
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Paints `color` over the picture with the shape's coverage (source-over).
template <class Distance>
void Paint(SpritePixels& picture, glm::vec3 color, Distance distance)
{
    // Inside the shape the colour simply replaces what is there: the same
    // bytes as the blend below gives at full coverage, without the rounding calls.
    std::uint8_t solid[3];
    for (int c = 0; c < 3; ++c)
    {
        solid[c] = static_cast<std::uint8_t>(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255.0f));
    }
    for (int y = 0; y < picture.Height; ++y)
    {
        for (int x = 0; x < picture.Width; ++x)
        {
            // Shape space: origin at the centre, y up, in pixels.
            const glm::vec2 p(float(x) + 0.5f - float(picture.Width) * 0.5f,
                              float(picture.Height) * 0.5f - (float(y) + 0.5f));
            const float a = Coverage(distance(p));
            if (a <= 0.0f)
            {
                continue;
            }
            std::uint8_t* texel =
                &picture.Rgba[(std::size_t(y) * std::size_t(picture.Width) + std::size_t(x)) * 4];
            if (a >= 1.0f)
            {
                texel[0] = solid[0];
                texel[1] = solid[1];
                texel[2] = solid[2];
                texel[3] = 255;
                continue;
            }
            const float dstA = float(texel[3]) / 255.0f;
            const float outA = a + dstA * (1.0f - a);
            for (int c = 0; c < 3; ++c)
            {
                const float dst = float(texel[c]) / 255.0f;
                const float out = (color[c] * a + dst * dstA * (1.0f - a)) / std::max(outA, 1e-6f);
                texel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
            }
            texel[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

// Removes the shape from the picture (holes).
template <class Distance>
void Cut(SpritePixels& picture, Distance distance)
{
    for (int y = 0; y < picture.Height; ++y)
    {
        for (int x = 0; x < picture.Width; ++x)
        {
            const glm::vec2 p(float(x) + 0.5f - float(picture.Width) * 0.5f,
                              float(picture.Height) * 0.5f - (float(y) + 0.5f));
            std::uint8_t& alpha =
                picture.Rgba[(std::size_t(y) * std::size_t(picture.Width) + std::size_t(x)) * 4 + 3];
            alpha = static_cast<std::uint8_t>(std::lround(float(alpha) * (1.0f - Coverage(distance(p)))));
        }
    }
}

float RoundBox(glm::vec2 p, glm::vec2 halfSize, float radius)
{
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Signed distance to a simple polygon (even-odd inside test).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v)
{
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
    {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
        {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

const glm::vec3 White{1.0f};

} // namespace

SpritePixels Solid(int width, int height)
{
    SpritePixels picture(width, height);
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
    const float r = float(diameter) * 0.5f - thickness * 0.5f;
    Paint(picture, White, [&](glm::vec2 p) { return std::abs(glm::length(p) - r) - thickness * 0.5f; });
    return picture;
}

SpritePixels Coin(int size)
{
    SpritePixels picture(size, size);
    const float r = float(size) * 0.5f;
    Paint(picture, {0.80f, 0.52f, 0.08f}, [&](glm::vec2 p) { return glm::length(p) - r; });
    Paint(picture, {1.00f, 0.80f, 0.20f}, [&](glm::vec2 p) { return glm::length(p) - r * 0.82f; });
    Paint(picture, {0.93f, 0.66f, 0.12f},
          [&](glm::vec2 p) { return std::abs(glm::length(p) - r * 0.62f) - r * 0.05f; });
    // A highlight stroke on the upper left.
    Paint(picture, {1.00f, 0.95f, 0.70f},
          [&](glm::vec2 p)
          { return Segment(p, r * glm::vec2(-0.45f, 0.1f), r * glm::vec2(-0.1f, 0.45f)) - r * 0.07f; });
    return picture;
}

SpritePixels Gear(int size)
{
    SpritePixels picture(size, size);
    const float r = float(size) * 0.5f;
    constexpr int Teeth = 8;
    Paint(picture, White,
          [&](glm::vec2 p)
          {
              const float angle = std::atan2(p.y, p.x);
              // A smoothed square wave makes the teeth.
              const float wave = std::clamp(std::cos(angle * Teeth) * 3.0f, -1.0f, 1.0f);
              const float outer = r * (0.80f + 0.12f * (wave * 0.5f + 0.5f)) - 1.0f;
              return glm::length(p) - outer;
          });
    Cut(picture, [&](glm::vec2 p) { return glm::length(p) - r * 0.30f; });
    return picture;
}

SpritePixels Padlock(int size)
{
    SpritePixels picture(size, size);
    const float s = float(size) * 0.5f;
    // Shackle: the upper half of a ring.
    Paint(picture, White,
          [&](glm::vec2 p)
          {
              const glm::vec2 c(0.0f, s * 0.15f);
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
            return std::min(hole, slot);
        });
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
              return std::min(a, b) - 0.13f * s;
          });
    return picture;
}

std::shared_ptr<SpriteAtlas> BuildDefaultAtlas()
{
    constexpr int Icon = 128;
    constexpr float PanelRadius = 24.0f;
    SpriteAtlasBuilder builder;
    builder.Add("White", Solid(8, 8));
    builder.Add("RoundedRect", RoundedRect(64, 64, PanelRadius), glm::vec4(PanelRadius));
    builder.Add("Circle", Circle(Icon));
    builder.Add("Ring", Ring(Icon, 14.0f));
    builder.Add("Coin", Coin(Icon));
    builder.Add("Gear", Gear(Icon));
    builder.Add("Padlock", Padlock(Icon));
    builder.Add("ArrowUp", Arrow(Icon, ArrowDirection::Up));
    builder.Add("ArrowDown", Arrow(Icon, ArrowDirection::Down));
    builder.Add("ArrowLeft", Arrow(Icon, ArrowDirection::Left));
    builder.Add("ArrowRight", Arrow(Icon, ArrowDirection::Right));
    builder.Add("Check", Check(Icon));
    builder.Add("Cross", Cross(Icon));
    return builder.Build();
}

} // namespace engine::ProceduralSprites
