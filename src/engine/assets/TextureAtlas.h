#pragma once
// TextureAtlas: the CPU pixels of one texture that UI quads sample.
//
// - Pixels run row by row from the top; Rgba8 has 4 bytes a texel, Alpha8 one
//   (fonts: sampled as white with that alpha, tinted by the quad's colour).
// - Id() names the atlas in draw lists; it is unique in the process, never 0.
// - Version() grows whenever the pixels change: a renderer keeps the version
//   it uploaded and uploads again when it differs. Nothing here needs a GPU.

#include <cstdint>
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
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    std::uint64_t Version() const { return m_Version; }

protected:
    std::vector<std::uint8_t>& MutablePixels() { return m_Pixels; }
    // New size, cleared to zero; bumps the version.
    void Resize(int width, int height);
    void MarkChanged() { ++m_Version; }

private:
    std::uint32_t m_Id;
    AtlasFormat m_Format;
    int m_Width;
    int m_Height;
    std::vector<std::uint8_t> m_Pixels;
    std::uint64_t m_Version = 1;
};

} // namespace engine
