/*
 * Keeps a renderer texture for each live atlas, keyed by atlas id, and judges from the atlas's own
 * pixels whether a region of such a texture is opaque. Sync has to run first: it creates or
 * refreshes textures, then drops the entries whose atlas is gone, and Find and IsOpaque answer
 * from what it left. Entries refer to atlases weakly, so this map does not keep an atlas alive.
 * Opacity answers are cached, and Upload throws them away because texels can change under an
 * unchanged handle.
 */
#include "render/bridge/AtlasTextures.h"

#include "engine/assets/TextureAtlas.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

namespace render::bridge
{

namespace
{
constexpr int ParticleDotSize = 32;

// Every format but Alpha8 goes to the renderer as four bytes a texel.
TextureFormat ToTextureFormat(engine::AtlasFormat format)
{
    return format == engine::AtlasFormat::Alpha8 ? TextureFormat::Alpha8 : TextureFormat::Rgba8;
}
} // namespace

void AtlasTextures::Sync(Renderer& renderer,
                         std::span<const std::shared_ptr<const engine::TextureAtlas>> atlases)
{
    EnsureParticleDot(renderer);
    for (const auto& atlas : atlases)
    {
        // An atlas without pixels gets no entry, so Find returns the plain-colour handle for it
        // until it has a size.
        if (atlas == nullptr || atlas->Width() <= 0 || atlas->Height() <= 0)
        {
            continue;
        }
        Entry& entry = m_Entries[atlas->Id()];
        // A fresh entry has Version 0, which an atlas might also report, so the empty handle is
        // tested by itself instead of relying on the version alone.
        if (entry.Texture.IsNone() || !renderer.IsTextureAlive(entry.Texture) ||
            entry.Version != atlas->Version())
        {
            // Must be set before the sweep below: a new entry's weak pointer is empty and counts
            // as expired, so the sweep would erase it at once.
            entry.Atlas = atlas;
            Upload(renderer, *atlas, entry);
        }
    }
    // Atlases are few; a pass over them each frame is cheaper than tracking owners.
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (it->second.Atlas.expired())
        {
            if (renderer.IsTextureAlive(it->second.Texture))
            {
                renderer.DestroyTexture(it->second.Texture);
            }
            // erase returns the following element, which is why the loop header does not advance
            // the iterator itself.
            it = m_Entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void AtlasTextures::Upload(Renderer& renderer, const engine::TextureAtlas& atlas, Entry& entry)
{
    const std::uint8_t* pixels = atlas.Pixels().data();
    const bool alive = renderer.IsTextureAlive(entry.Texture);
    // Updating in place keeps the handle, so ids handed out by Find stay valid; a new handle is
    // made only when this renderer does not know the old one.
    if (alive)
    {
        renderer.UpdateTexture(entry.Texture, atlas.Width(), atlas.Height(), pixels);
    }
    else
    {
        entry.Texture =
            renderer.CreateTexture(atlas.Width(), atlas.Height(), pixels, ToTextureFormat(atlas.Format()));
    }
    entry.Version = atlas.Version();
    // SceneRenderer::Prepare compares this count to notice new pixels behind a handle that did not
    // change.
    ++m_Uploads;
    m_OpaqueRegions.clear();
}

bool AtlasTextures::IsOpaque(TextureId texture, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 pixels) const
{
    if (texture.IsNone())
    {
        return true;
    }
    const std::shared_ptr<const engine::TextureAtlas> found = AtlasOf(texture);
    // AtlasOf gives null for the particle dot and for atlases that are gone. Alpha8 atlases count
    // as see-through without a scan.
    if (found == nullptr || found->Format() != engine::AtlasFormat::Rgba8)
    {
        return false;
    }
    // The region's size in texels, with abs to allow for flipped UVs. U from 0.25 to 0.5 on a
    // 128-wide atlas is 32 texels: drawn 64 pixels wide it is magnified, drawn 32 wide it is not.
    const glm::vec2 texels = glm::abs(uvMax - uvMin) * glm::vec2(found->Width(), found->Height());
    const glm::bvec2 magnified = glm::lessThan(texels, glm::abs(pixels));
    for (const OpaqueRegion& region : m_OpaqueRegions)
    {
        // The quad's exact size is not part of the key, since it affects the answer only through
        // the magnified flags.
        if (region.Texture == texture && region.UvMin == uvMin && region.UvMax == uvMax &&
            region.Magnified == magnified)
        {
            return region.Opaque;
        }
    }
    // Regions larger than this are not scanned (pictures, not solid sprites):
    // they count as see-through, which only costs a frame drawn.
    constexpr long MaxScannedTexels = 64 * 64;
    const engine::TextureAtlas& atlas = *found;
    const int width = atlas.Width();
    const int height = atlas.Height();
    const glm::vec2 low = glm::min(uvMin, uvMax);
    const glm::vec2 high = glm::max(uvMin, uvMax);
    const int reachX = magnified.x ? 1 : 0;
    const int reachY = magnified.y ? 1 : 0;
    // Rounds outwards to whole texels, adds the filter's reach and clamps to the atlas; x1 and y1
    // are exclusive. The 32-texel example above covers columns 32 to 63, or 31 to 64 when
    // magnified.
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x * width)) - reachX);
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y * height)) - reachY);
    const int x1 = std::min(width, static_cast<int>(std::ceil(high.x * width)) + reachX);
    const int y1 = std::min(height, static_cast<int>(std::ceil(high.y * height)) + reachY);
    // An empty or too large region starts as false, which also keeps the loops from running. A 64
    // by 64 region (4096 texels) is still scanned, a 65 by 64 one is not.
    bool opaque = x0 < x1 && y0 < y1 && static_cast<long>(x1 - x0) * (y1 - y0) <= MaxScannedTexels;
    const std::vector<std::uint8_t>& texelBytes = atlas.Pixels();
    for (int y = y0; y < y1 && opaque; ++y)
    {
        for (int x = x0; x < x1 && opaque; ++x)
        {
            // Alpha is the fourth byte of a texel: at x 2, y 1 in a 128-wide atlas it is byte (128
            // + 2) * 4 + 3 = 523. The first texel below 255 ends both loops.
            opaque = texelBytes[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 255;
        }
    }
    if (m_OpaqueRegions.size() >= 256)
    {
        m_OpaqueRegions.clear(); // regions that come and go (a scrolled picture): start over
    }
    m_OpaqueRegions.push_back({texture, uvMin, uvMax, magnified, opaque});
    return opaque;
}

std::shared_ptr<const engine::TextureAtlas> AtlasTextures::AtlasOf(TextureId texture) const
{
    for (const auto& [id, entry] : m_Entries)
    {
        if (entry.Texture == texture)
        {
            // The returned shared pointer keeps the atlas alive while the caller reads its pixels.
            return entry.Atlas.lock();
        }
    }
    return nullptr;
}

TextureId AtlasTextures::Find(std::uint32_t atlasId) const
{
    if (atlasId == 0)
    {
        return {};
    }
    const auto it = m_Entries.find(atlasId);
    return it == m_Entries.end() ? TextureId{} : it->second.Texture;
}

void AtlasTextures::EnsureParticleDot(Renderer& renderer)
{
    if (!m_ParticleDot.IsNone() && renderer.IsTextureAlive(m_ParticleDot))
    {
        return;
    }
    // All bytes start at 255, so the loop writes just the alpha and the colour stays white for a
    // quad's colour to tint.
    std::vector<std::uint8_t> pixels(std::size_t(ParticleDotSize) * ParticleDotSize * 4, 255);
    const float radius = ParticleDotSize * 0.5f;
    for (int y = 0; y < ParticleDotSize; ++y)
    {
        for (int x = 0; x < ParticleDotSize; ++x)
        {
            // Half a texel is added to measure from texel centres, which keeps the dot symmetric:
            // x 0 gives -0.96875 and x 31 gives +0.96875.
            const float dx = (x + 0.5f - radius) / radius;
            const float dy = (y + 0.5f - radius) / radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Solid in the middle, fading over the outer third.
            const float alpha = std::clamp((1.0f - distance) * 3.0f, 0.0f, 1.0f);
            // Adding 0.5 rounds to the nearest byte. Distance 0.5 clamps to full alpha, 255; a
            // corner lies beyond distance 1 and gets 0.
            pixels[(std::size_t(y) * ParticleDotSize + x) * 4 + 3] =
                static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
    m_ParticleDot = renderer.CreateTexture(ParticleDotSize, ParticleDotSize, pixels.data());
}

} // namespace render::bridge
