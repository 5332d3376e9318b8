/*
 * Decodes a PNG with libpng's simplified API: the header gives the size, the Image is allocated,
 * then the pixels are read into it.
 */
#include "render/PngReader.h"

#include "render/RenderError.h"

#include <png.h>

namespace render
{

Image ReadPng(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0)
    {
        const std::string reason = png.message;
        png_image_free(&png);
        throw RenderError("Cannot read PNG '" + path + "': " + reason);
    }
    // Set between the two read calls, so libpng converts to four bytes a pixel, matching Image's
    // buffer.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, image.Pixels.data(), 0, nullptr) == 0)
    {
        const std::string reason = png.message;
        png_image_free(&png);
        throw RenderError("Cannot read PNG '" + path + "': " + reason);
    }
    return image;
}

} // namespace render
