/*
 * Checks whom an event calls, in what order, and how subscriptions end. Listeners append to a log
 * or raise a counter, and the tests compare that record after each Raise. Two rules run through
 * them: a bound member equals another binding of the same object and method, while a lambda equals
 * only copies of itself, and a Raise works on the list as it stood when it began.
 */
#include "engine/event/Event.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Listener
{
    // Not owned; the log must outlive the calls made through the listener.
    std::vector<std::string>* Log;
    std::string Tag;
    void OnEvent(int value) { Log->push_back(Tag + std::to_string(value)); }
    void Other(int value) { Log->push_back(Tag + "other" + std::to_string(value)); }
};

TEST(EventTest, CallsInSubscriptionOrderAndNothingWhenEmpty)
{
    engine::Event<int> event;
    event.Raise(1); // no subscribers: nothing happens
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    event.Subscribe(&a, &Listener::OnEvent);
    event.Subscribe(&b, &Listener::OnEvent);
    event.Subscribe(&a, &Listener::Other);
    event.Raise(2);
    // The order is that of the subscriptions, not grouped by object: a's second method comes after
    // b.
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "aother2"}));
}

TEST(EventTest, UnsubscribeRemovesTheLastEqualEntryEvenWhenMadeSeparately)
{
    engine::Event<int> event;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    event.Subscribe(&a, &Listener::OnEvent);
    event.Subscribe(&b, &Listener::OnEvent);
    event.Subscribe(&a, &Listener::OnEvent);
    // Equality looks at both the object and the method, so a binding made on the spot can remove
    // one made earlier.
    EXPECT_EQ(engine::Bind(&a, &Listener::OnEvent), engine::Bind(&a, &Listener::OnEvent));
    EXPECT_NE(engine::Bind(&a, &Listener::OnEvent), engine::Bind(&b, &Listener::OnEvent));
    EXPECT_NE(engine::Bind(&a, &Listener::OnEvent), engine::Bind(&a, &Listener::Other));

    // The list is a, b, a. Removing the last match leaves a, b; removing the first would have
    // logged b1 before a1.
    event.Unsubscribe(engine::Bind(&a, &Listener::OnEvent));
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"})) << "the last of the two equal entries went";

    // A lambda callback equals only its own copies.
    int calls = 0;
    engine::Callback<int> lambda([&](int) { ++calls; });
    event.Subscribe(lambda);
    // Same code but a separately made callback, so it matches nothing and the subscribed one is
    // still called.
    event.Unsubscribe(engine::Callback<int>([&](int) { ++calls; }));
    event.Raise(0);
    EXPECT_EQ(calls, 1);
    event.Unsubscribe(lambda);
    event.Raise(0);
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, RaiseCallsTheListAsItWasWhenRaised)
{
    engine::Event<> event;
    std::vector<std::string> log;
    engine::Callback<> late([&] { log.push_back("late"); });
    engine::Callback<> second([&] { log.push_back("second"); });
    engine::Callback<> first(
        [&]
        {
            // Changes the list during the Raise: `second` is still called this time, and `late`
            // has to wait for the next one.
            log.push_back("first");
            event.Unsubscribe(second);
            event.Subscribe(late);
        });
    event.Subscribe(first);
    event.Subscribe(second);
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // Otherwise the next Raise would run `first` again and subscribe `late` a second time.
    event.Unsubscribe(first);
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(EventTest, SkipsMemberCallbacksOfDestroyedObjects)
{
    struct Handler : engine::Component
    {
        int Calls = 0;
        void Handle() { ++Calls; }
    };
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Main");
    Handler& handler = scene.CreateGameObject("h").AddComponent<Handler>();
    engine.Scenes().FinishBuilding(scene);
    engine::Event<> event;
    event.Subscribe(&handler, &Handler::Handle);
    event.Raise();
    EXPECT_EQ(handler.Calls, 1);
    engine.DestroyImmediate(handler.GetGameObject());
    event.Raise(); // must not touch freed memory (ASan would say so)
    // The dead object's entry is skipped when raising but still counted.
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

// The copy has its own, empty list; raising it does not reach the original's subscribers.
TEST(EventTest, CopiesStartWithoutSubscribers)
{
    engine::Event<> event;
    int calls = 0;
    event.Subscribe(engine::Callback<>([&] { ++calls; }));
    engine::Event<> copy = event;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy.SubscriberCount(), 0u);
}

} // namespace
