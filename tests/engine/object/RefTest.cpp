#include "engine/object/Ref.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace
{

// Reaching through a Ref whose object is gone (or was never set) stops with a
// message that names the mistake, instead of a crash somewhere inside.
TEST(RefTest, ArrowOnAGoneObjectAssertsWithAMessage)
{
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Engine engine;
            engine::Scene& scene = engine.Scenes().CreateScene("Main");
            engine::Ref<engine::GameObject> ref = scene.CreateGameObject("gone");
            engine.DestroyImmediate(*ref);
            ref->SetActive(false);
        },
        "destroyed or never set");
    EXPECT_DEATH(
        {
            const engine::Ref<engine::GameObject> never;
            (*never).SetActive(false);
        },
        "destroyed or never set");
#endif
}

} // namespace
