// The renderer's offscreen capture for builds without an offscreen GL
// context (the web toolchain's: no EGL display under node, no PNG writer):
// the headless program built with it answers a screenshot request with the
// renderer's error, as the desktop program does on a machine without a GPU.

#include "render/OffscreenCapture.h"
#include "render/RenderError.h"

namespace render
{

void CaptureOffscreen(int, int, int, const OffscreenDrawCallback&, const std::string&)
{
    throw RenderError(
        "this build draws no screenshots: take them with the desktop program (--screenshot FILE)");
}

} // namespace render
