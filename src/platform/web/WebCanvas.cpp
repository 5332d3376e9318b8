#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform
{

namespace
{
EM_BOOL OnContextLost(int, const void*, void* userData)
{
    static_cast<WebCanvas*>(userData)->SetLost(true);
    return true; // prevents the default, so the browser may restore it
}

EM_BOOL OnContextRestored(int, const void*, void* userData)
{
    static_cast<WebCanvas*>(userData)->SetLost(false);
    return true;
}
} // namespace

WebCanvas::WebCanvas(std::string selector) : m_Selector(std::move(selector))
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = true;
    attributes.preserveDrawingBuffer = false;
    // WebGL2 itself has all the renderer uses: turning on every extension the
    // browser offers only costs time at start.
    attributes.enableExtensionsByDefault = false;
    m_Context = emscripten_webgl_create_context(m_Selector.c_str(), &attributes);
    if (m_Context <= 0)
    {
        throw std::runtime_error("this browser has no WebGL2, which the game needs to draw");
    }
    emscripten_webgl_make_context_current(m_Context);
    emscripten_set_webglcontextlost_callback(m_Selector.c_str(), this, true, OnContextLost);
    emscripten_set_webglcontextrestored_callback(m_Selector.c_str(), this, true, OnContextRestored);
    UpdateSize();
}

WebCanvas::~WebCanvas()
{
    emscripten_set_webglcontextlost_callback(m_Selector.c_str(), nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(m_Selector.c_str(), nullptr, true, nullptr);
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
    m_PixelRatio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * m_PixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * m_PixelRatio)));
    if (width != m_Width || height != m_Height)
    {
        m_Width = width;
        m_Height = height;
        // Even the same size makes the browser drop and remake the drawing
        // buffer; the page sizes the canvas before the game starts.
        int now[2] = {0, 0};
        emscripten_get_canvas_element_size(m_Selector.c_str(), &now[0], &now[1]);
        if (now[0] != width || now[1] != height)
        {
            emscripten_set_canvas_element_size(m_Selector.c_str(), width, height);
        }
    }
}

} // namespace platform

namespace platform
{

void WebCanvas::SetLost(bool lost)
{
    if (m_Lost && !lost)
    {
        m_Restored = true;
    }
    m_Lost = lost;
}

bool WebCanvas::TakeRestored()
{
    const bool restored = m_Restored;
    m_Restored = false;
    return restored;
}

} // namespace platform
