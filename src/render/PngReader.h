#pragma once

#include "render/Image.h"

#include <string>

namespace render
{

// Reads a PNG file of any colour type into RGBA8. Throws RenderError naming
// the path when it is missing or not a PNG.
Image ReadPng(const std::string& path);

} // namespace render
