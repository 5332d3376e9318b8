/*
 * Opens an SDL window, plus an OpenGL ES context when the options ask for one, and holds both
 * until the object dies. The constructor does the work that can fail and throws on failure, so a
 * finished object has a window. Whether a context exists then steers the other methods: without
 * one, the drawable size comes from a plain window call, and MakeCurrent and SwapBuffers do
 * nothing.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <stdexcept>

namespace platform
{

SdlWindow::SdlWindow(const SdlWindowOptions& options) : m_Video(SDL_INIT_VIDEO | SDL_INIT_EVENTS)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.CreateGlContext)
    {
        // SDL uses these attributes while creating the window and the context, so they must be set
        // before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        flags |= SDL_WINDOW_OPENGL;
    }
    m_Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.Width, options.Height, flags);
    if (m_Window == nullptr)
    {
        throw std::runtime_error(std::string("Could not open the window: ") + SDL_GetError());
    }
    if (options.CreateGlContext)
    {
        m_GlContext = SDL_GL_CreateContext(m_Window);
        if (m_GlContext == nullptr)
        {
            // Copied before the cleanup, because a later SDL call may replace the last error. A
            // constructor that throws never reaches its destructor, so the window is destroyed by
            // hand here.
            const std::string reason = SDL_GetError();
            SDL_DestroyWindow(m_Window);
            throw std::runtime_error("Could not create an OpenGL ES 3.0 context: " + reason +
                                     " (the game needs GL ES 3.0; Mesa provides it in software).");
        }
        // Adaptive vsync first, plain vsync when the driver has no adaptive mode.
        if (options.VSync && SDL_GL_SetSwapInterval(-1) != 0)
        {
            SDL_GL_SetSwapInterval(1);
        }
        else if (!options.VSync)
        {
            SDL_GL_SetSwapInterval(0);
        }
    }
}

SdlWindow::~SdlWindow()
{
    if (m_GlContext != nullptr)
    {
        // The context goes before the window it draws into; m_Video, being a member, is destroyed
        // only after this body.
        SDL_GL_DeleteContext(m_GlContext);
    }
    SDL_DestroyWindow(m_Window);
}

PixelSize SdlWindow::DrawableSize() const
{
    PixelSize size;
    if (m_GlContext != nullptr)
    {
        SDL_GL_GetDrawableSize(m_Window, &size.Width, &size.Height);
    }
    else
    {
        SDL_GetWindowSizeInPixels(m_Window, &size.Width, &size.Height);
    }
    return size;
}

PixelSize SdlWindow::WindowSize() const
{
    PixelSize size;
    SDL_GetWindowSize(m_Window, &size.Width, &size.Height);
    return size;
}

void SdlWindow::MakeCurrent()
{
    if (m_GlContext != nullptr)
    {
        SDL_GL_MakeCurrent(m_Window, m_GlContext);
    }
}

void SdlWindow::SwapBuffers()
{
    if (m_GlContext != nullptr)
    {
        SDL_GL_SwapWindow(m_Window);
    }
}

} // namespace platform
