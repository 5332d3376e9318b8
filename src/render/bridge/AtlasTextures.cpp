/*
 * Keeps one GPU texture per atlas id in step with the atlases a frame uses. Sync makes the
 * particle dot first, then uploads the listed atlases that are new or changed, and last sweeps out
 * the entries whose atlas has expired. Find only reads the map, so its answers are as fresh as the
 * last Sync.
 */
#include "render/bridge/AtlasTextures.h"

#include "engine/assets/TextureAtlas.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render::bridge
{

namespace
{
constexpr int ParticleDotSize = 32;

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
        // Skipped before the map lookup, so an empty atlas gets no entry at all.
        if (atlas == nullptr || atlas->Width() <= 0 || atlas->Height() <= 0)
        {
            continue;
        }
        // A new id gets a default entry here, whose empty texture leads to the upload below.
        Entry& entry = m_Entries[atlas->Id()];
        if (entry.Texture.IsNone() || !renderer.IsTextureAlive(entry.Texture) ||
            entry.Version != atlas->Version())
        {
            entry.Atlas = atlas;
            Upload(renderer, *atlas, entry);
        }
    }
    // Atlases are few; a pass over them each frame is cheaper than tracking owners.
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        // The entry holds only a weak_ptr, so it never keeps an atlas alive. An atlas merely left
        // out of this frame's list has not expired and keeps its texture.
        if (it->second.Atlas.expired())
        {
            if (renderer.IsTextureAlive(it->second.Texture))
            {
                renderer.DestroyTexture(it->second.Texture);
            }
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
    if (alive)
    {
        renderer.UpdateTexture(entry.Texture, atlas.Width(), atlas.Height(), pixels);
    }
    else
    {
        entry.Texture =
            renderer.CreateTexture(atlas.Width(), atlas.Height(), pixels, ToTextureFormat(atlas.Format()));
    }
    // Recorded only after the upload, so if that throws, the old version stays and the next Sync
    // tries again.
    entry.Version = atlas.Version();
    ++m_Uploads;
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
    // Every texel starts opaque white and the loop rewrites alpha alone, so the soft edge stays
    // white instead of darkening.
    std::vector<std::uint8_t> pixels(std::size_t(ParticleDotSize) * ParticleDotSize * 4, 255);
    const float radius = ParticleDotSize * 0.5f;
    for (int y = 0; y < ParticleDotSize; ++y)
    {
        for (int x = 0; x < ParticleDotSize; ++x)
        {
            // Measured at texel centres, which keeps the dot symmetric: x = 0 gives -0.96875 and x
            // = 31 gives +0.96875.
            const float dx = (x + 0.5f - radius) / radius;
            const float dy = (y + 0.5f - radius) / radius;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Solid in the middle, fading over the outer third.
            const float alpha = std::clamp((1.0f - distance) * 3.0f, 0.0f, 1.0f);
            // Alpha is the fourth byte of a texel; adding 0.5 rounds instead of truncating. A
            // distance of 5/6 gives an alpha of about one half.
            pixels[(std::size_t(y) * ParticleDotSize + x) * 4 + 3] =
                static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
    m_ParticleDot = renderer.CreateTexture(ParticleDotSize, ParticleDotSize, pixels.data());
}

} // namespace render::bridge
