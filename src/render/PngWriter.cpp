/*
 * Checks the picture, encodes it to a temporary file with libpng and renames that over the target.
 */
#include "render/PngWriter.h"

#include "render/RenderError.h"

#include <cstdio>
#include <png.h>

namespace render
{

void WritePng(const std::string& path, const Image& image)
{
    // libpng gets only a pointer, so the buffer length is checked here: 2 x 3 pixels need exactly
    // 24 bytes.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != std::size_t(image.Width) * image.Height * 4)
        throw RenderError("Cannot write '" + path +
                          "': the picture is empty or its pixel buffer has the wrong size.");

    // Write next to the target and rename, so a failed write never leaves a
    // truncated PNG where an old one was.
    const std::string temporary = path + ".tmp";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width);
    png.height = static_cast<png_uint_32>(image.Height);
    png.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that rows are tightly packed.
    const bool written =
        png_image_write_to_file(&png, temporary.c_str(), 0, image.Pixels.data(), 0, nullptr) != 0;
    if (!written)
    {
        const std::string reason = png.message;
        png_image_free(&png);
        std::remove(temporary.c_str());
        throw RenderError("Cannot write '" + path + "': " + reason + " (is the folder there and writable?)");
    }
    // The temporary file is in the target's folder, so the rename does not have to cross file
    // systems. If it fails, the temporary file is removed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        throw RenderError("Cannot write '" + path + "': renaming the finished file into place failed.");
    }
}

} // namespace render
