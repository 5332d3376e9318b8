/*
 * Checks how a component class settles on one shared instance, using a Service that counts its
 * OnAwake runs. Each test builds its own engine and scene, and FinishBuilding runs the creation
 * steps, so the starting objects are laid out before that call. Instance() is then read after
 * registration, ahead of it, and once the object has been destroyed. The survival mark is checked
 * alongside, because a root service gets it and a child service does not.
 */
#include "game/core/Singleton.h"

#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace
{

class Service : public game::Singleton<Service>
{
public:
    int AwakeHooks = 0;

protected:
    void OnAwake() override { ++AwakeHooks; }
};

// Looks the service up before the service's own creation step has run.
class EarlyCaller : public engine::Component
{
public:
    Service* Found = nullptr;
    // Stays -1 when nothing was found, so 0 can only mean a service found with its hook still to
    // run.
    int AwakeHooksSeen = -1;
    int ExecutionOrder() const override { return -500; }

protected:
    void Awake() override
    {
        Found = Service::Instance();
        AwakeHooksSeen = Found != nullptr ? Found->AwakeHooks : -1;
    }
};

struct SingletonTest : ::testing::Test
{
    engine::Engine Engine;
    // Refers into Engine, so it must be declared after it: members are initialised in declaration
    // order.
    engine::Scene& Scene = Engine.Scenes().CreateScene("Main");
};

TEST_F(SingletonTest, FirstInstanceRegistersAndASecondDestroysItsOwnObject)
{
    Service& first = Scene.CreateGameObject("first").AddComponent<Service>();
    Scene.CreateGameObject("second").AddComponent<Service>();
    Engine.Scenes().FinishBuilding(Scene);
    engine::HeadlessDriver(Engine).Frames(1);

    EXPECT_EQ(Service::Instance(), &first);
    EXPECT_EQ(first.AwakeHooks, 1);
    EXPECT_EQ(Scene.FindRoot("second"), nullptr) << "the duplicate's whole object is gone";
    EXPECT_TRUE(first.GetGameObject().SurvivesUnload());
}

TEST_F(SingletonTest, UsedBeforeItsCreationStepIsFoundAndHooksOnce)
{
    EarlyCaller& early = Scene.CreateGameObject("save").AddComponent<EarlyCaller>();
    Service& service = Scene.CreateGameObject("service").AddComponent<Service>();
    Engine.Scenes().FinishBuilding(Scene);

    EXPECT_EQ(early.Found, &service);
    EXPECT_EQ(early.AwakeHooksSeen, 0) << "found before its own OnAwake";
    EXPECT_EQ(service.AwakeHooks, 1);
    EXPECT_TRUE(service.GetGameObject().SurvivesUnload()) << "the lookup marks it";
}

TEST_F(SingletonTest, ChildServiceIsRegisteredWithoutTheSurvivalMark)
{
    engine::GameObject& parent = Scene.CreateGameObject("services");
    Service& service = parent.CreateChild("child").AddComponent<Service>();
    Engine.Scenes().FinishBuilding(Scene);
    EXPECT_EQ(Service::Instance(), &service);
    EXPECT_FALSE(service.GetGameObject().SurvivesUnload());
    EXPECT_FALSE(parent.SurvivesUnload());
}

TEST_F(SingletonTest, NoActiveInstanceYieldsNoneAndADestroyedOneIsSearchedAgain)
{
    engine::GameObject& inactive = Scene.CreateGameObject("inactive");
    // Switched off before the component is added, so the service is not active at any point while
    // the scene is built.
    inactive.SetActive(false);
    inactive.AddComponent<Service>();
    Engine.Scenes().FinishBuilding(Scene);
    EXPECT_EQ(Service::Instance(), nullptr);

    inactive.SetActive(true);
    Service* live = Service::Instance();
    ASSERT_NE(live, nullptr);
    Engine.DestroyImmediate(inactive);
    EXPECT_EQ(Service::Instance(), nullptr);
    // No frame or FinishBuilding follows, so the very next lookup has to find the new service.
    Service& replacement = Scene.CreateGameObject("again").AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &replacement);
}

} // namespace
