#pragma once

#include "platform/sdl/SdlSubsystem.h"

#include <string>

struct SDL_Window;

namespace platform
{

struct SdlWindowOptions
{
    std::string Title = "Crumbleworks";
    // Size in screen points; the drawable may have more pixels on high-DPI screens.
    int Width = 540;
    int Height = 960;
    // An OpenGL ES 3.0 context; off only for tests on drivers without GL.
    bool CreateGlContext = true;
    bool VSync = true;
};

struct PixelSize
{
    int Width = 0;
    int Height = 0;
};

// The desktop window: resizable, high-DPI aware, with an OpenGL ES 3.0
// context made current on the creating thread. Drawing is the renderer's job;
// the window only shows what was drawn (SwapBuffers).
class SdlWindow
{
public:
    // Throws std::runtime_error naming SDL's reason when the window or the context fails.
    explicit SdlWindow(const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return m_Window; }
    bool HasGlContext() const { return m_GlContext != nullptr; }

    // Size in pixels of the drawable (what GL renders into).
    PixelSize DrawableSize() const;
    // Size in screen points (what the window manager shows).
    PixelSize WindowSize() const;
    void MakeCurrent();
    // Shows the frame drawn since the last call; waits for vsync when it is on.
    void SwapBuffers();

private:
    SdlSubsystem m_Video;
    SDL_Window* m_Window = nullptr;
    void* m_GlContext = nullptr;
};

} // namespace platform
