/*
 * Keeps textures in numbered slots and hands out ids made of slot index and generation. Create
 * fills a free slot, Destroy empties it and raises the generation, and Find compares generations
 * so that an old id cannot reach the slot's next texture. Resolve turns an id into a GL name for
 * drawing and substitutes a built-in texture when there is none to show.
 */
#include "render/TextureStore.h"

#include "render/GlError.h"
#include "render/RenderError.h"

#include <string>
#include <vector>

namespace render
{
namespace
{

// Alpha8 goes up as white RGBA with the stored byte as alpha, so one quad
// shader tints font atlases and colours sprites alike (WebGL2 has no texture
// swizzle, so the expansion happens here, for every build).
void Upload(GLuint texture, int width, int height, const std::uint8_t* pixels, TextureFormat format)
{
    // The texture stays bound on return; MakeSolidTexture and Create rely on that for their
    // glTexParameteri calls.
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed, whatever alignment was set before: with 8, a 3-pixel row of 12
    // bytes would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::Alpha8)
    {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        // Starting from 255 leaves only alpha to write: texel 5 goes to byte 5 * 4 + 3 = 23.
        std::vector<std::uint8_t> white(count * 4, 255);
        for (std::size_t i = 0; i < count; ++i)
        {
            white[i * 4 + 3] = pixels[i];
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    }
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// Throws before the caller has changed a slot or a texture. The size limit comes from the driver,
// so it varies between devices.
void CheckArguments(const char* operation, int width, int height, const std::uint8_t* pixels)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        throw RenderError(std::string(operation) + ": size " + std::to_string(width) + " x " +
                          std::to_string(height) + " is outside 1.." + std::to_string(maxSize) + ".");
    if (pixels == nullptr)
        throw RenderError(std::string(operation) + ": no pixels given.");
}

GlTexture MakeSolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    GlTexture texture = MakeTexture();
    const std::uint8_t texel[4] = {r, g, b, 255};
    Upload(texture.Name(), 1, 1, texel, TextureFormat::Rgba8);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

} // namespace

TextureStore::TextureStore()
    : m_White(MakeSolidTexture(255, 255, 255)), m_Missing(MakeSolidTexture(255, 0, 255))
{
    ThrowOnGlError("Creating the built-in textures");
}

TextureId TextureStore::Create(int width, int height, const std::uint8_t* pixels, TextureFormat format,
                               TextureFilter filter)
{
    CheckArguments("CreateTexture", width, height, pixels);
    std::uint32_t index = 0;
    // Reuses the most recently freed slot first and grows the list only when none is free.
    if (!m_FreeSlots.empty())
    {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.Texture = MakeTexture();
    Upload(slot.Texture.Name(), width, height, pixels, format);
    const GLint glFilter = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    // Keeps linear filtering at the border from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ThrowOnGlError("CreateTexture");
    slot.Alive = true;
    slot.Width = width;
    slot.Height = height;
    slot.Format = format;
    // The id stays valid until Destroy raises the slot's generation.
    return TextureId{index, slot.Generation};
}

// The id, filter and wrap mode survive and the size may change. The pixels must be in the format
// given to Create, since the slot's stored format decides how they are read.
void TextureStore::Update(TextureId id, int width, int height, const std::uint8_t* pixels)
{
    if (Find(id) == nullptr)
        throw RenderError("UpdateTexture: the texture was destroyed or never created (slot " +
                          std::to_string(id.Index) + ").");
    CheckArguments("UpdateTexture", width, height, pixels);
    Slot& slot = m_Slots[id.Index];
    Upload(slot.Texture.Name(), width, height, pixels, slot.Format);
    ThrowOnGlError("UpdateTexture");
    slot.Width = width;
    slot.Height = height;
}

void TextureStore::Destroy(TextureId id)
{
    // Ignoring stale ids also keeps a second Destroy from listing the slot as free twice, which
    // would let two textures share it.
    if (Find(id) == nullptr)
        return;
    Slot& slot = m_Slots[id.Index];
    slot.Texture.Reset();
    slot.Alive = false;
    // Generation 0 means "no texture", so skip it when the counter wraps.
    if (++slot.Generation == 0)
        slot.Generation = 1;
    // If id (3, 5) is destroyed, slot 3 moves to generation 6; the next Create returns (3, 6), and
    // (3, 5) stays dead.
    m_FreeSlots.push_back(id.Index);
}

bool TextureStore::IsAlive(TextureId id) const
{
    return Find(id) != nullptr;
}

// Gives 0 x 0 for the default id and for destroyed ones.
glm::ivec2 TextureStore::Size(TextureId id) const
{
    const Slot* slot = Find(id);
    return slot != nullptr ? glm::ivec2(slot->Width, slot->Height) : glm::ivec2(0, 0);
}

// Does not throw: the default id gives white, which leaves the quad's colour unchanged when
// multiplied, and a stale id gives magenta.
GLuint TextureStore::Resolve(TextureId id) const
{
    if (id.IsNone())
        return m_White.Name();
    const Slot* slot = Find(id);
    return slot != nullptr ? slot->Texture.Name() : m_Missing.Name();
}

// Returns null for the default id, an index beyond the list, an empty slot or an outdated
// generation. The index is checked before the slot is read.
const TextureStore::Slot* TextureStore::Find(TextureId id) const
{
    if (id.IsNone() || id.Index >= m_Slots.size())
        return nullptr;
    const Slot& slot = m_Slots[id.Index];
    return slot.Alive && slot.Generation == id.Generation ? &slot : nullptr;
}

} // namespace render
