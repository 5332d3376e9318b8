#pragma once
// WebCanvas: the page's canvas with a WebGL2 context, made current on
// construction. Its backing store follows its CSS size times the
// device-pixel ratio (UpdateSize, once a frame), so the game draws at the
// screen's own resolution.

#include <emscripten/html5_webgl.h>

#include <string>

namespace platform
{

class WebCanvas
{
public:
    // Throws std::runtime_error when the browser has no WebGL2.
    explicit WebCanvas(std::string selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Resizes the backing store when the CSS size or the ratio changed.
    void UpdateSize();
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    double PixelRatio() const { return m_PixelRatio; }

private:
    std::string m_Selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_Context = 0;
    int m_Width = 0;
    int m_Height = 0;
    double m_PixelRatio = 1.0;
};

} // namespace platform
