/*
 * Creates the WebGL2 context on the canvas found by the selector and keeps the canvas's pixel size
 * in step with its size on the page. The constructor ends with a first UpdateSize, so the size and
 * pixel ratio are valid as soon as the object exists.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform
{

WebCanvas::WebCanvas(std::string selector) : m_Selector(std::move(selector))
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = true;
    // The browser may discard a frame's pixels once it has been shown, so a new frame cannot build
    // on the previous one.
    attributes.preserveDrawingBuffer = false;
    m_Context = emscripten_webgl_create_context(m_Selector.c_str(), &attributes);
    if (m_Context <= 0)
    {
        throw std::runtime_error("this browser has no WebGL2, which the game needs to draw");
    }
    emscripten_webgl_make_context_current(m_Context);
    UpdateSize();
}

WebCanvas::~WebCanvas()
{
    if (m_Context > 0)
    {
        emscripten_webgl_destroy_context(m_Context);
    }
}

void WebCanvas::UpdateSize()
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(m_Selector.c_str(), &cssWidth, &cssHeight);
    m_PixelRatio = std::max(1.0, emscripten_get_device_pixel_ratio());
    // Rounds to the nearest pixel: 411.4 CSS pixels at a ratio of 2.625 are 1079.925, giving 1080.
    // The minimum of 1 covers a canvas with no layout size.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * m_PixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * m_PixelRatio)));
    if (width != m_Width || height != m_Height)
    {
        m_Width = width;
        m_Height = height;
        // Setting a canvas's size clears it, even to the same value, so this runs only on a real
        // change.
        emscripten_set_canvas_element_size(m_Selector.c_str(), width, height);
    }
}

} // namespace platform
