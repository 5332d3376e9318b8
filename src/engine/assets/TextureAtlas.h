#pragma once
// TextureAtlas: the CPU pixels of one texture that UI quads sample.
//
// - Pixels run row by row from the top; Rgba8 has 4 bytes a texel, Alpha8 one
//   (fonts: sampled as white with that alpha, tinted by the quad's colour).
// - Id() names the atlas in draw lists; it is unique in the process, never 0.
// - Version() grows whenever the pixels change: a renderer keeps the version
//   it uploaded and uploads again when it differs. Nothing here needs a GPU.
// - The pixels are made on their first read (allocated, then painted by the
//   painter a subclass set): a run that draws nothing never pays for them.
//   That first read must not race with another thread's.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

enum class AtlasFormat : std::uint8_t
{
    Rgba8,
    Alpha8,
};

class TextureAtlas
{
public:
    TextureAtlas(AtlasFormat format, int width, int height);
    virtual ~TextureAtlas() = default;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    std::uint32_t Id() const { return m_Id; }
    AtlasFormat Format() const { return m_Format; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    int BytesPerTexel() const { return m_Format == AtlasFormat::Rgba8 ? 4 : 1; }
    const std::vector<std::uint8_t>& Pixels() const
    {
        Realize();
        return m_Pixels;
    }
    std::uint64_t Version() const { return m_Version; }

protected:
    using Painter = std::function<void(std::vector<std::uint8_t>& pixels)>;

    std::vector<std::uint8_t>& MutablePixels()
    {
        Realize();
        return m_Pixels;
    }
    // Paints the cleared pixels on their first read; replaces any painter
    // not yet run.
    void SetPainter(Painter paint) { m_Paint = std::move(paint); }
    // New size, cleared to zero; bumps the version.
    void Resize(int width, int height);
    void MarkChanged() { ++m_Version; }

private:
    void Realize() const
    {
        if (!m_Realized)
        {
            RealizeNow();
        }
    }
    void RealizeNow() const;

    std::uint32_t m_Id;
    AtlasFormat m_Format;
    int m_Width;
    int m_Height;
    mutable bool m_Realized = false;
    mutable std::vector<std::uint8_t> m_Pixels;
    mutable Painter m_Paint;
    std::uint64_t m_Version = 1;
};

} // namespace engine
