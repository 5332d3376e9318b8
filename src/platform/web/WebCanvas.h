#pragma once
// WebCanvas: the page's canvas with a WebGL2 context, made current on
// construction. Its backing store follows its CSS size times the
// device-pixel ratio, at most MaxPixelRatio (UpdateSize, once a frame):
// sharp on a phone without paying for a 3x screen's fill.
//
// The browser may take the GL context away (GPU reset, memory pressure):
// Lost() is then true until it gives it back; TakeRestored() answers true
// once after that, when every GL resource must be made again.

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

    static constexpr double MaxPixelRatio = 2.0;

    bool Lost() const { return m_Lost; }
    bool TakeRestored();
    void SetLost(bool lost);

private:
    std::string m_Selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_Context = 0;
    int m_Width = 0;
    int m_Height = 0;
    double m_PixelRatio = 1.0;
    bool m_Lost = false;
    bool m_Restored = false;
};

} // namespace platform
