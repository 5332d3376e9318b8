#pragma once

#include "render/Image.h"

#include <string>

namespace render
{

// Writes an RGBA8 picture as a PNG file, replacing it. Throws RenderError
// naming the path when the file cannot be written.
void WritePng(const std::string& path, const Image& image);

} // namespace render
