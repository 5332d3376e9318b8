// Atlas uploads: once when first used, again when the pixels change, freed
// when the atlas goes.

#include "render/bridge/AtlasTextures.h"
#include "engine/assets/TextureAtlas.h"
#include "render/OffscreenCapture.h"
#include "render/RenderError.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace bridge_test
{
namespace
{

// Opens the atlas's protected calls to the test, giving two kinds of change: Grow alters the size,
// Paint only a pixel. Paint reports its change through MarkChanged; for Grow, Resize alone has to
// be enough to bring a new upload.
class GrowingAtlas final : public engine::TextureAtlas
{
public:
    GrowingAtlas() : TextureAtlas(engine::AtlasFormat::Alpha8, 4, 4) {}
    void Grow() { Resize(8, 8); }
    void Paint()
    {
        MutablePixels()[0] = 255;
        MarkChanged();
    }
};

TEST(AtlasTexturesTest, UploadsOnFirstUseAndOnEveryVersionAndFreesDeadAtlases)
{
    // Declared before `textures`, so it is destroyed after it and the GL context outlives the
    // cache.
    std::unique_ptr<render::OffscreenSession> session;
    try
    {
        session = std::make_unique<render::OffscreenSession>(glm::ivec2(16, 16));
    }
    catch (const render::RenderError& error)
    {
        FAIL() << error.what();
    }
    session->BeginFrame();
    render::Renderer& renderer = session->GetRenderer();

    auto atlas = std::make_shared<GrowingAtlas>();
    std::vector<std::shared_ptr<const engine::TextureAtlas>> used{atlas};
    render::bridge::AtlasTextures textures;
    // Before the first Sync an atlas has no texture, and Find answers with the none id.
    EXPECT_TRUE(textures.Find(atlas->Id()).IsNone());

    textures.Sync(renderer, used);
    const render::TextureId id = textures.Find(atlas->Id());
    ASSERT_TRUE(renderer.IsTextureAlive(id));
    EXPECT_FALSE(textures.ParticleDot().IsNone());
    textures.Sync(renderer, used);
    // The particle dot exists by now as well, yet the count is 1: it covers atlas uploads only.
    EXPECT_EQ(textures.UploadCount(), 1) << "an unchanged atlas is not uploaded again";

    atlas->Paint();
    textures.Sync(renderer, used);
    EXPECT_EQ(textures.UploadCount(), 2);
    atlas->Grow();
    textures.Sync(renderer, used);
    EXPECT_EQ(textures.UploadCount(), 3);
    // The id stays the same although the texture grew from 4x4 to 8x8, so ids handed out earlier
    // remain valid.
    EXPECT_EQ(textures.Find(atlas->Id()), id) << "re-uploads keep the texture";
    EXPECT_EQ(renderer.TextureSize(id), glm::ivec2(8, 8));

    // A texture destroyed behind the cache's back is made again.
    renderer.DestroyTexture(id);
    textures.Sync(renderer, used);
    EXPECT_TRUE(renderer.IsTextureAlive(textures.Find(atlas->Id())));

    // The id is taken now because the atlas cannot be asked once it is gone. Both `used` and
    // `atlas` hold a reference, so both must let go before Sync can find the atlas dead.
    const render::TextureId last = textures.Find(atlas->Id());
    used.clear();
    atlas.reset();
    textures.Sync(renderer, used);
    EXPECT_FALSE(renderer.IsTextureAlive(last));
}

} // namespace
} // namespace bridge_test
