#pragma once

#include <cstdint>
#include <vector>

namespace render
{

// An RGBA8 picture in memory, rows top to bottom, 4 bytes a pixel.
struct Image
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    struct Rgba
    {
        std::uint8_t R = 0, G = 0, B = 0, A = 0;
    };

    Image() = default;
    Image(int width, int height) : Width(width), Height(height), Pixels(std::size_t(width) * height * 4, 0) {}

    // (0, 0) is the top-left pixel; the caller keeps x, y inside the picture.
    Rgba At(int x, int y) const
    {
        const std::uint8_t* p = &Pixels[(std::size_t(y) * Width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace render
