#include "FlowFixture.h"

namespace
{

using flowtest::FlowFixture;

TEST_F(FlowFixture, LoaderIgnoresTheLoadedSceneAndScenesOfOtherNames)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {3}}});
    StartAndPlay();
    Driver.Advance(1.5);

    int calls = 0;
    Loader->Load("A", engine::Action([&] { ++calls; }), true);
    EXPECT_FALSE(Loader->SplashShown()) << "the loaded scene: nothing at all";

    // A scene finishing under another name changes nothing: B's callback stays stored.
    Engine.SceneLoads().Library().RegisterBuilder("Other", [](engine::Scene&) {});
    Loader->Load("B", engine::Action([&] { ++calls; }), true);
    EXPECT_EQ(*Loader->LastLoadedScene(), "B") << "instant: the swap ran inside Load";
    Engine.SceneLoads().LoadSceneAsync("Other");
    Driver.Frames(1); // B and Other both complete
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Engine.Scenes().IsLoaded("B"));
    EXPECT_FALSE(Engine.Scenes().IsLoaded("A")) << "the previous world scene is unloaded";
}

} // namespace
