/*
 * Copies RGBA8 pixels out of the bound framebuffer, then swaps rows in place so that the first row
 * in memory is the top one.
 */
#include "render/FramebufferCapture.h"

#include "render/GlError.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace render
{

Image ReadFramebuffer(glm::ivec2 size)
{
    Image image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    ThrowOnGlError("Reading the framebuffer");
    // GL rows start at the bottom; pictures start at the top.
    const std::size_t rowBytes = std::size_t(size.x) * 4;
    // Stops at half the height: with 5 rows, 0 swaps with 4, 1 with 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
    {
        auto top = image.Pixels.begin() + std::ptrdiff_t(y * rowBytes);
        auto bottom = image.Pixels.begin() + std::ptrdiff_t((size.y - 1 - y) * rowBytes);
        std::swap_ranges(top, top + std::ptrdiff_t(rowBytes), bottom);
    }
    return image;
}

} // namespace render
