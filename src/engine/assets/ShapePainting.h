#pragma once
// ShapePainting: draws pictures from signed distance functions (pixels,
// negative inside) with anti-aliased edges. Shape space has its origin at the
// picture's centre, y up, in pixels. The engine's plain UI shapes
// (ProceduralSprites) are drawn with it, and a game draws its own icons the
// same way.

#include "engine/assets/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::ShapePainting
{

// Coverage of a pixel by a shape whose signed distance at the pixel centre is d.
inline float Coverage(float d)
{
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The centre of pixel (x, y) in shape space.
inline glm::vec2 PixelCentre(const SpritePixels& picture, int x, int y)
{
    return {float(x) + 0.5f - float(picture.Width) * 0.5f, float(picture.Height) * 0.5f - (float(y) + 0.5f)};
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
            const float a = Coverage(distance(PixelCentre(picture, x, y)));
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
            std::uint8_t& alpha =
                picture.Rgba[(std::size_t(y) * std::size_t(picture.Width) + std::size_t(x)) * 4 + 3];
            alpha = static_cast<std::uint8_t>(
                std::lround(float(alpha) * (1.0f - Coverage(distance(PixelCentre(picture, x, y))))));
        }
    }
}

// Distances: a box with rounded corners, a line segment (its width is taken
// off by the caller), a simple polygon (even-odd inside test).
float RoundBox(glm::vec2 p, glm::vec2 halfSize, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);

} // namespace engine::ShapePainting
