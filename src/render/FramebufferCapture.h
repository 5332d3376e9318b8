#pragma once

#include "render/Image.h"

#include <glm/vec2.hpp>

namespace render
{

// Reads the bound framebuffer's colour (`size` pixels from its lower-left
// corner) into an Image with rows top to bottom, as a screenshot shows it.
// Waits for the GPU to finish drawing.
Image ReadFramebuffer(glm::ivec2 size);

} // namespace render
