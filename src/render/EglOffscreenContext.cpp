/*
 * Builds and owns a windowless EGL context as a chain of steps: display, config, context, a
 * pbuffer if the driver needs one, then making it current. A step with no fallback goes through
 * Fail, which turns the EGL error into a RenderError; the constructor then frees what it had
 * already made. A null m_Display marks an object that owns nothing, and the moves, Release and the
 * destructor all rely on that mark.
 */
#include "render/EglOffscreenContext.h"

#include "render/RenderError.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <cstring>
#include <string>
#include <utility>

namespace render
{
namespace
{

const char* const InstallHint = "install libegl-mesa0 and libgl1-mesa-dri (scripts/setup does)";

// EGL_SUCCESS is a real case here: eglChooseConfig can succeed yet match no config, and Fail then
// reports that name.
std::string EglErrorName(EGLint code)
{
    switch (code)
    {
    case EGL_SUCCESS:
        return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED:
        return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS:
        return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC:
        return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE:
        return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG:
        return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT:
        return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY:
        return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH:
        return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER:
        return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE:
        return "EGL_BAD_SURFACE";
    default:
        return "EGL error " + std::to_string(code);
    }
}

// eglGetError returns the state of the latest EGL call on this thread and resets it, so call this
// straight after the failing step, before any cleanup.
[[noreturn]] void Fail(const std::string& step)
{
    throw RenderError("Cannot create an offscreen OpenGL ES 3.0 context: " + step + " failed (" +
                      EglErrorName(eglGetError()) + "); " + InstallHint + ".");
}

// Matches whole space-separated words, since one extension name can be the start of another.
// Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the hit at offset 0 is
// followed by '_' and refused; the hit at offset 19 follows a space and ends the list, so it
// counts. A null list holds nothing.
bool HasExtension(const char* list, const char* name)
{
    if (list == nullptr)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        // The test against list comes first, so at[-1] is not read before the start of the string.
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// Returns an initialized display, or throws. The surfaceless platform is tried first, and a
// failure in any of its steps falls through to the default display instead of being reported.
EGLDisplay OpenDisplay(bool& surfaceless)
{
    // Client extensions are queried on EGL_NO_DISPLAY; null when unsupported.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    surfaceless = false;
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr)
        {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY)
            {
                EGLint major = 0;
                EGLint minor = 0;
                if (eglInitialize(display, &major, &minor) == EGL_TRUE)
                {
                    // Set only after eglInitialize succeeds, so the flag describes the display
                    // that is really returned.
                    surfaceless = true;
                    return display;
                }
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY)
        Fail("eglGetDisplay (no surfaceless platform either)");
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE)
        Fail("eglInitialize");
    return display;
}

} // namespace

EglOffscreenContext::EglOffscreenContext()
{
    bool surfaceless = false;
    EGLDisplay display = OpenDisplay(surfaceless);
    // If OpenDisplay throws, nothing is owned yet; from here on Release has the display it needs
    // to destroy the other handles.
    m_Display = display;
    try
    {
        if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
            Fail("eglBindAPI(EGL_OPENGL_ES_API)");

        // The surface type has to be given even when it does not matter: EGL's default for a
        // missing EGL_SURFACE_TYPE asks for configs that support windows.
        const EGLint surfaceType = surfaceless ? EGL_DONT_CARE : EGL_PBUFFER_BIT;
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_ES3_BIT,
                                           EGL_SURFACE_TYPE,
                                           surfaceType,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_NONE};
        // Room for one config, so EGL's first match is taken. The colour sizes above are minimums,
        // not exact values.
        EGLConfig config = nullptr;
        EGLint configCount = 0;
        if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
            configCount < 1)
            Fail("eglChooseConfig (no OpenGL ES 3 config)");

        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                            EGL_NONE};
        m_Context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (m_Context == EGL_NO_CONTEXT)
            Fail("eglCreateContext (OpenGL ES 3.0)");

        // Binding without a surface is a display extension of its own, separate from the
        // surfaceless platform, so it is checked on the opened display whichever path OpenDisplay
        // took.
        const bool noSurfaceNeeded =
            HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
        if (!noSurfaceNeeded)
        {
            const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            m_Surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
            if (m_Surface == EGL_NO_SURFACE)
                Fail("eglCreatePbufferSurface");
        }
        MakeCurrent();
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so the handles made so far are
        // freed here.
        Release();
        throw;
    }
}

EglOffscreenContext::~EglOffscreenContext()
{
    Release();
}

// Nulling the source's handles leaves one owner, and the source's destructor then does nothing.
// The EGL context itself is untouched, so it stays current if it was.
EglOffscreenContext::EglOffscreenContext(EglOffscreenContext&& other) noexcept
    : m_Display(std::exchange(other.m_Display, nullptr)), m_Context(std::exchange(other.m_Context, nullptr)),
      m_Surface(std::exchange(other.m_Surface, nullptr))
{
}

EglOffscreenContext& EglOffscreenContext::operator=(EglOffscreenContext&& other) noexcept
{
    // Without this test, a self-move would destroy the object's own context.
    if (this != &other)
    {
        Release();
        m_Display = std::exchange(other.m_Display, nullptr);
        m_Context = std::exchange(other.m_Context, nullptr);
        m_Surface = std::exchange(other.m_Surface, nullptr);
    }
    return *this;
}

void EglOffscreenContext::MakeCurrent()
{
    // The same surface serves for drawing and reading; with none, both are EGL_NO_SURFACE.
    EGLSurface surface = m_Surface != nullptr ? static_cast<EGLSurface>(m_Surface) : EGL_NO_SURFACE;
    if (eglMakeCurrent(m_Display, surface, surface, m_Context) != EGL_TRUE)
        Fail("eglMakeCurrent");
}

std::string EglOffscreenContext::Describe() const
{
    // glGetString reads from the current context, not from this object, so call MakeCurrent first
    // when several contexts exist. A null result becomes "?".
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer != nullptr ? renderer : "?") + " / " + (version != nullptr ? version : "?");
}

// Can be called repeatedly: the handles are nulled at the end, and a null display returns at once.
void EglOffscreenContext::Release() noexcept
{
    if (m_Display == nullptr)
        return;
    // EGL only marks a current context for deletion, so it is unbound first; a different current
    // context is left alone.
    if (eglGetCurrentContext() == m_Context)
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Surface != nullptr)
        eglDestroySurface(m_Display, m_Surface);
    if (m_Context != nullptr)
        eglDestroyContext(m_Display, m_Context);
    // Other contexts may share this display (EGL hands out one per platform), so
    // eglTerminate is left to process exit.
    m_Display = nullptr;
    m_Context = nullptr;
    m_Surface = nullptr;
}

} // namespace render
