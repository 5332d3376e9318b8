#pragma once

#include "render/IGlContext.h"

namespace render
{

// A headless GL ES 3.0 context through EGL: Mesa's surfaceless platform when it
// is there (no display, no GPU needed: llvmpipe), else the default display with
// a 1 x 1 pbuffer. Draw into a Framebuffer; there is no default framebuffer.
// Move-only; the context is made current on construction.
class EglOffscreenContext final : public IGlContext
{
public:
    // Throws RenderError naming the EGL step that failed and the packages to install.
    EglOffscreenContext();
    ~EglOffscreenContext() override;
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;
    EglOffscreenContext(EglOffscreenContext&& other) noexcept;
    EglOffscreenContext& operator=(EglOffscreenContext&& other) noexcept;

    void MakeCurrent() override;
    void Present() override {}
    glm::ivec2 DrawableSize() const override { return {0, 0}; }
    std::string Describe() const override;

private:
    void Release() noexcept;

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
};

} // namespace render
