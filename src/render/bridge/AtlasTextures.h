#pragma once
// AtlasTextures: the GPU copies of the engine's texture atlases (sprites,
// fonts). An atlas is uploaded the first time a frame uses it and uploaded
// again whenever its Version() changes; the texture is freed once the atlas
// itself is gone. Also holds the soft dot particles are drawn with.
//
// Textures live in the renderer passed to Sync; a handle the renderer no
// longer knows (another renderer, a destroyed texture) is simply made again.

#include "render/TextureId.h"

#include <glm/vec2.hpp>
#include <glm/vector_relational.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine
{
class TextureAtlas;
}

namespace render
{
class Renderer;
}

namespace render::bridge
{

class AtlasTextures
{
public:
    // Uploads new and changed atlases, frees the textures of atlases that
    // were destroyed since the last call.
    void Sync(Renderer& renderer, std::span<const std::shared_ptr<const engine::TextureAtlas>> atlases);

    // The texture of an atlas id from the last Sync; none (plain colour) if unknown.
    TextureId Find(std::uint32_t atlasId) const;
    // A round, soft-edged white dot for particles; none before the first Sync.
    TextureId ParticleDot() const { return m_ParticleDot; }

    // Whether a quad `pixels` in size that samples this region of a texture
    // from the last Sync shows no see-through texel (magnified, linear
    // filtering reaches a texel past the region's edge: those count too).
    // The plain colour (none) is opaque; the particle dot and unknown
    // textures are not. Kept per region until the next upload.
    bool IsOpaque(TextureId texture, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 pixels) const;

    // Number of uploads so far (each creation or re-upload counts once).
    int UploadCount() const { return m_Uploads; }

private:
    struct Entry
    {
        std::weak_ptr<const engine::TextureAtlas> Atlas;
        TextureId Texture;
        std::uint64_t Version = 0;
    };

    std::shared_ptr<const engine::TextureAtlas> AtlasOf(TextureId texture) const;
    void Upload(Renderer& renderer, const engine::TextureAtlas& atlas, Entry& entry);
    void EnsureParticleDot(Renderer& renderer);

    struct OpaqueRegion
    {
        TextureId Texture;
        glm::vec2 UvMin{0.0f};
        glm::vec2 UvMax{0.0f};
        glm::bvec2 Magnified{false};
        bool Opaque = false;
    };

    std::unordered_map<std::uint32_t, Entry> m_Entries;
    mutable std::vector<OpaqueRegion> m_OpaqueRegions; // the answers since the last upload
    TextureId m_ParticleDot;
    int m_Uploads = 0;
};

} // namespace render::bridge
