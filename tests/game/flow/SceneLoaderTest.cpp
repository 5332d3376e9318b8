/*
 * Drives the scene loader inside a running game and checks what a load does to the splash, the
 * stored callback and the loaded scenes. Load may finish only in later frames, so the tests pump
 * the driver before they judge the outcome. A counter raised by the callback shows whether a load
 * ended, was ignored or failed.
 */
#include "FlowFixture.h"

#include "engine/core/Log.h"

namespace
{

using flowtest::FlowFixture;
using SceneLoaderTest = FlowFixture;

TEST_F(SceneLoaderTest, LoaderIgnoresTheLoadedSceneAndScenesOfOtherNames)
{
    Build({{"A", 5, 0, {3}}, {"B", 5, 0, {3}}});
    StartAndPlay();
    Driver.Advance(1.5);

    // Both loads share this counter, so the 1 expected at the end proves two things: the ignored
    // load of A never ran its callback, and B's ran once although two scenes completed.
    int calls = 0;
    Loader->Load("A", engine::Action([&] { ++calls; }), true);
    EXPECT_FALSE(Loader->SplashShown()) << "the loaded scene: nothing at all";

    // A scene finishing under another name changes nothing: B's callback stays stored.
    Engine.SceneLoads().Library().RegisterBuilder("Other", [](engine::Scene&) {});
    Loader->Load("B", engine::Action([&] { ++calls; }), true);
    EXPECT_EQ(*Loader->LastLoadedScene(), "B") << "instant: the swap ran inside Load";
    // This goes straight to the engine, past the loader, so a scene completes that the loader did
    // not ask for.
    Engine.SceneLoads().LoadSceneAsync("Other");
    Driver.Frames(1); // B and Other both complete
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Engine.Scenes().IsLoaded("B"));
    EXPECT_FALSE(Engine.Scenes().IsLoaded("A")) << "the previous world scene is unloaded";
}

// A world scene missing from the install: the splash does not stay up, taps
// pass again, and once the scene is there the same Load brings it in.
TEST_F(SceneLoaderTest, AWorldSceneThatFailsToLoadHidesTheSplashAndIsTriedAgain)
{
    Build({{"A", 5, 0, {3}}});
    StartAndPlay();
    Driver.Advance(1.5);
    std::vector<std::string> errors;
    engine::Log::SetSink(
        [&](engine::LogLevel level, std::string_view message)
        {
            // Only errors are kept, so a warning cannot disturb the count of exactly one below.
            if (level == engine::LogLevel::Error)
            {
                errors.emplace_back(message);
            }
        });

    int calls = 0;
    Loader->Load("Lost", engine::Action([&] { ++calls; }), false);
    ASSERT_TRUE(Loader->SplashShown());
    EXPECT_TRUE(Driver.RunUntil([&] { return !Loader->SplashShown(); }, 5.0)) << "the splash stays up";
    EXPECT_FALSE(Loader->SplashBlocksTaps());
    EXPECT_FALSE(Splash->BlocksRaycasts());
    EXPECT_FLOAT_EQ(Loader->SplashAlpha(), 0.0f);
    EXPECT_EQ(calls, 0) << "nothing loaded, so nothing to run after loading";
    // The failed name must not be remembered as loaded, or the retry would be ignored like the
    // load of A in the test above.
    EXPECT_FALSE(Loader->LastLoadedScene().has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Lost'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no such scene file"), std::string::npos) << errors[0];
    engine::Log::SetSink({});

    Engine.SceneLoads().Library().RegisterBuilder("Lost", [](engine::Scene& scene)
                                                  { scene.CreateGameObject("LostGround"); });
    EXPECT_TRUE(Loader->CanLoad("Lost"));
    Loader->Load("Lost", engine::Action([&] { ++calls; }), true);
    Driver.Frames(1);
    // The count is 1, not 2: the callback of the failed attempt was dropped, not run together with
    // the retry's.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Engine.Scenes().IsLoaded("Lost"));
    EXPECT_EQ(Loader->LastLoadedScene(), "Lost");
}

} // namespace
