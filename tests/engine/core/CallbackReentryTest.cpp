// Game code that changes what an engine loop is walking, in the shapes the
// engine-operations fuzz target found; each says what the sanitizer reported
// before its loop was mended.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace
{

struct Plain : engine::Component
{
};

// Adds a component to its own object when it is disabled.
struct AddsWhenDisabled : engine::Component
{
    Plain* Added = nullptr;
    void OnDisable() override
    {
        if (Added == nullptr)
        {
            Added = &GetGameObject().AddComponent<Plain>();
        }
    }
};

struct CallbackReentry : ::testing::Test
{
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene* Main = nullptr;

    void SetUp() override
    {
        Main = &Engine.Scenes().CreateScene("Main");
        Engine.Scenes().FinishBuilding(*Main);
    }
};

} // namespace

// AddressSanitizer: heap-use-after-free in Engine::RefreshHierarchyActive (the
// loop over the object's components) under Engine::OnActiveChanged; freed by
// the vector growth in GameObject::Attach, called from the OnDisable.
TEST_F(CallbackReentry, OnDisableThatAddsAComponentToTheObjectGoingInactive)
{
    engine::GameObject& object = Main->CreateGameObject("o");
    AddsWhenDisabled& adder = object.AddComponent<AddsWhenDisabled>();
    object.SetActive(false);
    ASSERT_NE(adder.Added, nullptr);
    EXPECT_FALSE(adder.Added->IsAwake()) << "it follows the object, which is inactive";
    object.SetActive(true);
    EXPECT_TRUE(adder.Added->IsAwake());
}

// Engine::RunHooks walked the hooks by index, so removing the running hook
// shifted the next one into its place, and that one was skipped for the frame.
TEST_F(CallbackReentry, AFrameHookThatRemovesItselfLeavesTheNextOneRunning)
{
    int later = 0;
    engine::Action removesItself;
    removesItself =
        engine::Action([&] { Engine.RemoveFrameHook(engine::FramePhase::LateUpdate, removesItself); });
    Engine.AddFrameHook(engine::FramePhase::LateUpdate, removesItself);
    Engine.AddFrameHook(engine::FramePhase::LateUpdate, engine::Action([&] { ++later; }));
    Driver.Frames(2);
    EXPECT_EQ(later, 2);
}
