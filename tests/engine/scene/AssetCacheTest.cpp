/*
 * Exercises the cache's two ways in, adding and loading on demand, and its one way out, unloading
 * what nobody else holds. Shared ownership decides what stays: an asset goes once the cache is its
 * last holder, so the first test drops handles step by step and counts what each unload removes.
 */
#include "engine/assets/AssetCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Mesh
{
    std::vector<float> Vertices;
};

struct Material
{
    std::shared_ptr<Mesh> Preview; // an asset that holds another
};

TEST(AssetCacheTest, ReleasesOnlyWhatNothingElseHoldsIncludingChains)
{
    engine::AssetCache cache;
    auto held = cache.Add("Truck", std::make_shared<Mesh>());
    auto mesh = cache.Add("Preview", std::make_shared<Mesh>());
    cache.Add("Stone", std::make_shared<Material>(Material{mesh}));
    // From here the cache and Stone's Preview pointer are the mesh's only holders, so it becomes
    // unused when Stone goes.
    mesh.reset();

    EXPECT_EQ(cache.Get<Mesh>("Truck"), held);
    EXPECT_EQ(cache.Get<Material>("Truck"), nullptr) << "a name of another type is not found";

    // Stone is unused; once it goes, the mesh only it held goes too.
    EXPECT_EQ(cache.UnloadUnusedAssets(), 2u);
    EXPECT_TRUE(cache.Contains("Truck"));
    EXPECT_FALSE(cache.Contains("Stone"));
    EXPECT_FALSE(cache.Contains("Preview"));

    held.reset();
    EXPECT_EQ(cache.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(cache.Count(), 0u);
    engine::AssetCache::CollectMemory();
}

TEST(AssetCacheTest, GetOrLoadLoadsOnceAndDoesNotCacheFailures)
{
    engine::AssetCache cache;
    int loads = 0;
    auto load = [&]
    {
        ++loads;
        return std::make_shared<Mesh>();
    };
    auto a = cache.GetOrLoad<Mesh>("Truck", load);
    auto b = cache.GetOrLoad<Mesh>("Truck", load);
    EXPECT_EQ(a, b);
    EXPECT_EQ(loads, 1);
    // An empty pointer means the load failed, so the name stays free.
    EXPECT_EQ(cache.GetOrLoad<Mesh>("Missing", [] { return std::shared_ptr<Mesh>(); }), nullptr);
    EXPECT_FALSE(cache.Contains("Missing"));
}

} // namespace
