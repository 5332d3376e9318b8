// Game code that changes what an engine loop is walking, in the shapes the
// engine-operations fuzz target found. Tests marked  wait for the
// fix of the loop they name; each says what the sanitizer reported.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <utility>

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

// Counts callbacks into a tally that outlives the component.
struct Tally
{
    int Enables = 0;
    int Destroys = 0;
};
struct Counted : engine::Component
{
    Tally* Count = nullptr;
    void OnEnable() override
    {
        if (Count != nullptr)
        {
            ++Count->Enables;
        }
    }
    void OnDestroy() override
    {
        if (Count != nullptr)
        {
            ++Count->Destroys;
        }
    }
};

// Destroys another component at once from its OnDisable, or else its OnDestroy.
struct DestroysAnother : Counted
{
    engine::Component* Victim = nullptr;
    bool FromDisable = false;
    void OnDisable() override
    {
        if (FromDisable)
        {
            DestroyVictim();
        }
    }
    void OnDestroy() override
    {
        Counted::OnDestroy();
        if (!FromDisable)
        {
            DestroyVictim();
        }
    }
    void DestroyVictim()
    {
        if (engine::Component* victim = std::exchange(Victim, nullptr))
        {
            engine::Engine::Current().DestroyImmediate(*victim);
        }
    }
};

// Turns its object off and on again when it is disabled.
struct Rekindles : Counted
{
    void OnDisable() override
    {
        GetGameObject().SetActive(false);
        GetGameObject().SetActive(true);
    }
};

struct CallbackReentryTest : ::testing::Test
{
    Tally Counts; // outlives the engine, whose teardown still counts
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

// Was an AddressSanitizer heap-use-after-free in
// Engine::RefreshHierarchyActive (Lifecycle.cpp, the loop over the object's
// components) under Engine::OnActiveChanged; freed by the vector growth in
// GameObject::Attach, called from the OnDisable.
TEST_F(CallbackReentryTest, OnDisableThatAddsAComponentToTheObjectGoingInactive)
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
TEST_F(CallbackReentryTest, AFrameHookThatRemovesItselfLeavesTheNextOneRunning)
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

// Was an UndefinedBehaviorSanitizer member access within null pointer of type
// 'engine::Component' in Engine::RefreshHierarchyActive (Lifecycle.cpp, the
// loop over the object's components): the OnDisable erased the component after
// it from that list.
TEST_F(CallbackReentryTest, OnDisableThatDestroysALaterSiblingAtOnce)
{
    engine::GameObject& object = Main->CreateGameObject("o");
    DestroysAnother& destroyer = object.AddComponent<DestroysAnother>();
    destroyer.Victim = &object.AddComponent<Counted>();
    destroyer.FromDisable = true;
    destroyer.Count = &Counts;
    object.SetActive(false);
    EXPECT_EQ(object.Components().size(), 1u);
    object.SetActive(true);
    EXPECT_EQ(Counts.Enables, 1);
}

// A component destroyed at once whose OnDisable turned its object off and on
// was enabled again (OnEnable from Engine::OnActiveChanged inside
// Engine::Retire), then got OnDestroy while live. Once its destruction began
// it stays on its way out.
TEST_F(CallbackReentryTest, AComponentBeingDestroyedIsNotEnabledAgainByItsOnDisable)
{
    engine::GameObject& object = Main->CreateGameObject("o");
    Rekindles& dying = object.AddComponent<Rekindles>();
    dying.Count = &Counts;
    Engine.DestroyImmediate(dying);
    EXPECT_EQ(Counts.Enables, 0);
    EXPECT_EQ(Counts.Destroys, 1);
    EXPECT_TRUE(object.Components().empty());
}

// Engine::RetireTree walked the components of the dying object by index, so
// an OnDestroy that destroyed an earlier sibling at once shifted the next one
// past the walk, and that one was freed without its OnDestroy.
TEST_F(CallbackReentryTest, OnDestroyThatDestroysAnEarlierSiblingAtOnceSkipsNone)
{
    engine::GameObject& object = Main->CreateGameObject("o");
    Counted& first = object.AddComponent<Counted>();
    DestroysAnother& destroyer = object.AddComponent<DestroysAnother>();
    destroyer.Victim = &first;
    object.AddComponent<Counted>().Count = &Counts;
    Engine.DestroyImmediate(object);
    EXPECT_EQ(Counts.Destroys, 1);
}
