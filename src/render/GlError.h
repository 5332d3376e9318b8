#pragma once

#include <string>

namespace render
{

// Throws RenderError when the GL error flag is set, naming `step` and the
// error. Called after setup steps (uploads, framebuffer creation), not per draw.
void ThrowOnGlError(const std::string& step);

} // namespace render
