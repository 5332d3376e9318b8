#pragma once

#include <stdexcept>
#include <string>

namespace render
{

// Thrown when the GPU side cannot do what was asked: no EGL display or context,
// a shader that does not compile, an incomplete framebuffer, a PNG that cannot
// be written. The message names what failed and, where known, how to fix it.
class RenderError : public std::runtime_error
{
public:
    explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace render
