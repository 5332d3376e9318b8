// One frame's platform events reaching the engine: the pointer through the
// input model, pause, resume and quit through the engine's notifications.

#include "app/run/FrameEventDelivery.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <string>

namespace app::test
{
namespace
{

// Writes down the notifications it gets as words in one string, so a single comparison checks
// which ones came, how often and in what order.
class LifeCycleLog : public engine::Component
{
public:
    std::string Log;

protected:
    void OnApplicationPause(bool paused) override { Log += paused ? "pause " : "resume "; }
    void OnApplicationQuit() override { Log += "quit "; }
};

TEST(FrameEventDeliveryTest, PauseResumeAndOneQuitReachComponentsAndThePointerReachesInput)
{
    engine::Engine engine;
    engine::Input input(engine);
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    LifeCycleLog& log = scene.CreateGameObject("Log").AddComponent<LifeCycleLog>();
    engine.Scenes().FinishBuilding(scene);
    FrameEventDelivery delivery(engine, input);

    // Pause and resume arrive in the same frame. Both must get through in order; keeping just the
    // last state would lose the pause.
    platform::FrameEvents events;
    events.App.push_back({platform::AppEventType::Pause, true});
    events.App.push_back({platform::AppEventType::Pause, false});
    events.Input.push_back({platform::InputEventType::PointerDown, 10.0f, 20.0f});
    delivery.Deliver(events);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(log.Log, "pause resume ");
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Position, glm::vec2(10.0f, 20.0f));

    // Without this the second Deliver would get the pause, the resume and the touch again along
    // with the two quits.
    events.Clear();
    events.App.push_back({platform::AppEventType::Quit});
    events.App.push_back({platform::AppEventType::Quit});
    delivery.Deliver(events);
    delivery.FinishQuit(); // the loop's end adds no second quit
    // Two quit events and FinishQuit make three requests but one notification. No engine frame
    // runs in between, so the quit has to reach components during these calls.
    EXPECT_EQ(log.Log, "pause resume quit ");
    EXPECT_TRUE(delivery.QuitDelivered());
}

TEST(FrameEventDeliveryTest, FinishQuitNotifiesARunThatEndedWithoutAQuitEvent)
{
    engine::Engine engine;
    engine::Input input(engine);
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    LifeCycleLog& log = scene.CreateGameObject("Log").AddComponent<LifeCycleLog>();
    engine.Scenes().FinishBuilding(scene);
    FrameEventDelivery delivery(engine, input);
    // Deliver was not called at all, so FinishQuit itself has to send the quit that components
    // have not had yet.
    delivery.FinishQuit();
    EXPECT_EQ(log.Log, "quit ");
}

} // namespace
} // namespace app::test
