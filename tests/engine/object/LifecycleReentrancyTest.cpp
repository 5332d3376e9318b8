// Game code that changes the hierarchy from inside life-cycle callbacks:
// every object still gets each callback once, nothing is used after it is
// freed, and the hierarchy's flags stay consistent.

#include "../Scripted.h"

#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using enginetest::Counts;
using enginetest::ErrorCapture;
using enginetest::Log;
using enginetest::Scripted;

namespace
{

// Members are destroyed in reverse order, so the log and the error capture are still there while
// the engine tears down its scenes. Main holds the trees under test; Other holds live objects that
// the dying trees must not disturb.
struct LifecycleReentrancyTest : ::testing::Test
{
    Log Calls; // outlives the engine, whose teardown still logs
    ErrorCapture Errors;
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene* Main = nullptr;
    engine::Scene* Other = nullptr;

    LifecycleReentrancyTest()
    {
        Main = &Engine.Scenes().CreateScene("Main");
        Other = &Engine.Scenes().CreateScene("Other");
        Engine.Scenes().FinishBuilding(*Main);
        Engine.Scenes().FinishBuilding(*Other);
    }

    // The tag becomes the first part of each line the component logs, as in "b.OnDisable", so it
    // must be unique within a test for the counts to mean anything.
    Scripted& Add(engine::GameObject& object, const std::string& tag)
    {
        return object.AddComponent<Scripted>(&Calls, tag);
    }
};

// ---- Destroying a tree whose members move, leave or destroy things ------------

// The dying tree: r { a { a1 }, b { b1 }, c { c1 } }; b acts. Outside it, in
// another scene: o and o2.
struct DyingTree
{
    // Plain pointers that do not follow an object's death: once the tree is destroyed, only O and
    // O2 may still be used.
    engine::GameObject* R;
    engine::GameObject* A;
    engine::GameObject* B;
    engine::GameObject* C;
    engine::GameObject* O;
    engine::GameObject* O2;
};

enum class Phase
{
    OnDisable,
    OnDestroy,
};

// Deferred waits for the next frame, Immediate finishes within the call, and Unload takes the tree
// away together with its scene.
enum class Death
{
    Deferred,
    Immediate,
    Unload,
};

struct TreeCase
{
    const char* Name;
    // Runs inside a callback of b, while the tree is being taken apart.
    std::function<void(const DyingTree&)> Act;
    bool Refused; // the engine says no, with an error line
};

// Built on the first call and kept, so the references handed out stay valid. The refused cases are
// those that would carry an object across the border of the dying tree, in either direction;
// changing the order of siblings inside it is allowed.
const std::vector<TreeCase>& TreeCases()
{
    static const std::vector<TreeCase> cases = {
        {"moves itself first", [](const DyingTree& t) { t.B->GetTransform().SetAsFirstSibling(); }, false},
        {"moves itself last", [](const DyingTree& t) { t.B->GetTransform().SetAsLastSibling(); }, false},
        {"moves a later sibling first", [](const DyingTree& t) { t.C->GetTransform().SetAsFirstSibling(); },
         false},
        {"leaves its parent", [](const DyingTree& t) { t.B->GetTransform().SetParent(nullptr); }, true},
        {"moves under a live object",
         [](const DyingTree& t) { t.B->GetTransform().SetParent(&t.O->GetTransform()); }, true},
        {"pulls a live object in",
         [](const DyingTree& t) { t.O2->GetTransform().SetParent(&t.A->GetTransform()); }, true},
        {"destroys the root at once",
         [](const DyingTree& t) { engine::Engine::Current().DestroyImmediate(*t.R); }, false},
        {"destroys a sibling at once",
         [](const DyingTree& t) { engine::Engine::Current().DestroyImmediate(*t.A); }, false},
        {"destroys itself at once",
         [](const DyingTree& t) { engine::Engine::Current().DestroyImmediate(*t.B); }, false},
        {"turns the root off and on",
         [](const DyingTree& t)
         {
             t.R->SetActive(false);
             t.R->SetActive(true);
         },
         false},
        {"adds a child and a component", [](const DyingTree& t) { t.B->CreateChild("late"); }, false},
    };
    return cases;
}

// Runs each action from both callbacks and under each kind of death: 11 actions, 2 phases and 3
// deaths make 66 runs. Whatever b does, each member must log OnDisable and OnDestroy exactly once.
TEST_F(LifecycleReentrancyTest, DestroyingATreeWhileItsMembersChangeItCallsEveryoneOnce)
{
    const std::vector<std::string> members = {"r", "a", "a1", "b", "b1", "c", "c1"};
    for (const TreeCase& c : TreeCases())
    {
        for (Phase phase : {Phase::OnDisable, Phase::OnDestroy})
        {
            for (Death death : {Death::Deferred, Death::Immediate, Death::Unload})
            {
                SCOPED_TRACE(std::string(c.Name) +
                             (phase == Phase::OnDisable ? " in OnDisable" : " in OnDestroy") +
                             (death == Death::Deferred    ? ", deferred"
                              : death == Death::Immediate ? ", immediate"
                                                          : ", by unload"));
                // Unloading needs a scene of its own, because Main has to survive for the runs
                // that follow.
                engine::Scene& scene = death == Death::Unload ? Engine.Scenes().CreateScene("Dying") : *Main;
                DyingTree tree{};
                tree.O = &Other->CreateGameObject("o");
                tree.O2 = &Other->CreateGameObject("o2");
                Add(*tree.O, "o");
                // Taken after the objects in Other and before the tree, so returning to this
                // number at the end means that the tree, and anything the handler added to it, is
                // gone.
                const std::uint32_t baseline = engine::Object::LiveCount();
                tree.R = &scene.CreateGameObject("r");
                tree.A = &tree.R->CreateChild("a");
                tree.B = &tree.R->CreateChild("b");
                tree.C = &tree.R->CreateChild("c");
                Add(*tree.R, "r");
                Add(*tree.A, "a");
                Add(tree.A->CreateChild("a1"), "a1");
                Scripted& actor = Add(*tree.B, "b");
                Add(tree.B->CreateChild("b1"), "b1");
                Add(*tree.C, "c");
                Add(tree.C->CreateChild("c1"), "c1");
                // Main was finished by the fixture; the scene made for this run is finished only
                // once its tree is in place.
                if (death == Death::Unload)
                {
                    Engine.Scenes().FinishBuilding(scene);
                }
                // Lets the whole tree start. The logs are cleared afterwards so that they hold
                // only what the destruction causes.
                Driver.Frames(1);
                Calls.clear();
                Errors.Lines.clear();

                // A component added by the handler must never wake: give it a log of its own.
                Log lateCalls;
                // Copies the tree's pointers but refers to the case and the late log, both of
                // which outlive the callback.
                auto act = [&c, tree, &lateCalls](Scripted&)
                {
                    c.Act(tree);
                    // Only the action that adds a child makes "late"; for the others Find returns
                    // null. B is used here even after an action that destroyed it at once, so the
                    // object has to stay in memory until its handler returns.
                    if (engine::Transform* late = tree.B->GetTransform().Find("late"))
                    {
                        late->GetGameObject().AddComponent<Scripted>(&lateCalls, "late2");
                    }
                };
                (phase == Phase::OnDisable ? actor.WhenDisabled : actor.WhenDestroyed) = act;

                switch (death)
                {
                case Death::Deferred:
                    // Destroy only marks the root, so the frame after it is what runs the
                    // callbacks.
                    Engine.Destroy(*tree.R);
                    Driver.Frames(1);
                    break;
                case Death::Immediate:
                    Engine.DestroyImmediate(*tree.R);
                    break;
                case Death::Unload:
                    Engine.Scenes().Unload(scene);
                    break;
                }
                Driver.Frames(2); // a member left behind in the update list would be used here

                const auto counts = Counts(Calls);
                for (const std::string& m : members)
                {
                    // A callback that never ran has no entry in the counts, so it is read as 0,
                    // which fails like a double call would.
                    EXPECT_EQ(counts.count(m + ".OnDisable") ? counts.at(m + ".OnDisable") : 0, 1) << m;
                    EXPECT_EQ(counts.count(m + ".OnDestroy") ? counts.at(m + ".OnDestroy") : 0, 1) << m;
                }
                // The live object that b tried to move under must not be switched off along with
                // the tree.
                EXPECT_EQ(counts.count("o.OnDisable"), 0u);
                EXPECT_TRUE(lateCalls.empty()) << "a component added to a dying object never wakes";
                EXPECT_EQ(engine::Object::LiveCount(), baseline) << "the whole tree is gone";
                // The attempt to pull o2 into the dying tree was refused, so it is still a root.
                EXPECT_EQ(tree.O2->GetTransform().Parent(), nullptr);
                EXPECT_EQ(Other->Roots().size(), 2u);
                // A refused move logs exactly one error; an allowed action logs none.
                EXPECT_EQ(Errors.Lines.size(), c.Refused ? 1u : 0u);
                // A member that had escaped by leaving its parent would show up here as a root.
                EXPECT_TRUE(Main->Roots().empty());

                // Empties Other again, so that the count of two roots holds in the next run.
                Engine.DestroyImmediate(*tree.O);
                Engine.DestroyImmediate(*tree.O2);
            }
        }
    }
}

// ---- Deactivating a tree whose members add, move or turn things back on ----

// Every object's active-in-hierarchy flag follows its own flag and its
// ancestors'; every component of the scene is live exactly when it should be
// (judged from its OnEnable and OnDisable lines) and updates exactly then.
void ExpectConsistent(const engine::Scene& scene, const Log& calls,
                      const std::vector<std::string>& liveAtStart, engine::HeadlessDriver& driver)
{
    std::vector<Scripted*> all;
    struct Walk
    {
        // Works out the expected flag from the top down: with p off and q's own flag on, q must
        // report inactive. Roots are passed true, since nothing stands above them.
        static void Tree(const engine::GameObject& object, bool parentActive, std::vector<Scripted*>& out)
        {
            EXPECT_EQ(object.ActiveInHierarchy(), parentActive && object.ActiveSelf()) << object.Name();
            object.GetComponents(out);
            for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
            {
                Tree(object.GetTransform().GetChild(i).GetGameObject(), object.ActiveInHierarchy(), out);
            }
        }
    };
    for (const auto& root : scene.Roots())
    {
        Walk::Tree(*root, true, all);
    }
    // Counts run from the moment the caller last cleared the log, which has to be the moment
    // liveAtStart describes.
    const auto counts = Counts(calls);
    auto count = [&](const std::string& line) { return counts.count(line) ? counts.at(line) : 0; };
    std::vector<int> updatesBefore;
    for (Scripted* s : all)
    {
        const bool shouldBeLive = s->IsActiveAndEnabled();
        // Members are recognised by tag; a component added during the test has a tag that is not
        // in the starting list.
        const bool wasLive = std::find(liveAtStart.begin(), liveAtStart.end(), s->Tag()) != liveAtStart.end();
        // Starts at 1 for a member that was live, adds its OnEnable lines and takes off its
        // OnDisable lines. Switched off and on again gives 1 + 1 - 1 = 1; a second OnEnable
        // without an OnDisable between would give 2 and fail.
        const int live = (wasLive ? 1 : 0) + count(s->Tag() + ".OnEnable") - count(s->Tag() + ".OnDisable");
        EXPECT_EQ(live, shouldBeLive ? 1 : 0) << s->Tag();
        // Starting members woke before the log was cleared, so they must not wake again. An added
        // one wakes once if it is live now, and not at all if it is still asleep.
        EXPECT_EQ(count(s->Tag() + ".Awake"), wasLive || shouldBeLive ? (wasLive ? 0 : 1) : 0) << s->Tag();
        updatesBefore.push_back(s->Updates);
    }
    // Exactly one frame, so a live component gains one update. A gain of 2 would mean it was
    // listed twice, and a gain while inactive that it was never taken off the list.
    driver.Frames(1);
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ(all[i]->Updates - updatesBefore[i], all[i]->IsActiveAndEnabled() ? 1 : 0) << all[i]->Tag();
    }
}

// p { q { q1 }, s }, deactivated at p (or at q); one member acts in its
// OnDisable. o is a live object elsewhere in the scene.
struct ActiveTree
{
    engine::GameObject* P;
    engine::GameObject* Q;
    engine::GameObject* S;
    engine::GameObject* O;
    // Lives in the template scene, so its component stays asleep until a copy is made.
    engine::GameObject* Template;
    // The log that components added by an action write to; the same one the checks read.
    Log* Calls;
};

struct ActiveCase
{
    const char* Name;
    // Tag of the member whose OnDisable runs the action.
    const char* Actor;
    bool DeactivateQ; // else p
    std::function<void(const ActiveTree&)> Act;
};

// Each case switches p or q off, lets one member interfere from its OnDisable, and checks the
// outcome twice: as the handler left it, and after everything is switched on. ExpectConsistent
// judges by the flags that result, so a case need not say whether the tree ends up on or off.
TEST_F(LifecycleReentrancyTest, DeactivatingATreeWhileItsMembersChangeItLeavesItConsistent)
{
    const std::vector<ActiveCase> cases = {
        // Added while deactivating: asleep until active in the hierarchy.
        {"adds a component to its own object", "p", false,
         [](const ActiveTree& t) { t.P->AddComponent<Scripted>(t.Calls, "new"); }},
        {"adds a component to a child not yet reached", "p", false,
         [](const ActiveTree& t) { t.Q->AddComponent<Scripted>(t.Calls, "new"); }},
        {"adds a component to the object being deactivated", "q", false,
         [](const ActiveTree& t) { t.Q->AddComponent<Scripted>(t.Calls, "new"); }},
        {"adds several components", "q1", false,
         [](const ActiveTree& t)
         {
             // Added to p from q1, two levels further down, while p's tree is still being switched
             // off.
             for (const char* tag : {"new1", "new2", "new3", "new4", "new5"})
             {
                 t.P->AddComponent<Scripted>(t.Calls, tag);
             }
         }},
        {"adds a sibling", "q", false,
         [](const ActiveTree& t) { t.P->CreateChild("new").AddComponent<Scripted>(t.Calls, "new"); }},
        {"adds children to its own object", "q", false,
         [](const ActiveTree& t)
         {
             // Grows q's list of children from q's own handler, before the switching off of the
             // tree has finished.
             for (const char* tag : {"new1", "new2", "new3", "new4", "new5"})
             {
                 t.Q->CreateChild(tag).AddComponent<Scripted>(t.Calls, tag);
             }
         }},
        {"instantiates under the parent", "q", false,
         [](const ActiveTree& t)
         { engine::Engine::Current().Instantiate(*t.Template, &t.P->GetTransform()); }},
        {"moves a live object under the parent", "q", false,
         [](const ActiveTree& t) { t.O->GetTransform().SetParent(&t.P->GetTransform()); }},
        {"moves itself among its siblings", "q", false,
         [](const ActiveTree& t) { t.Q->GetTransform().SetAsLastSibling(); }},
        // Turned back on while deactivating.
        {"turns its own object back on", "p", false, [](const ActiveTree& t) { t.P->SetActive(true); }},
        {"turns its parent back on", "q", false, [](const ActiveTree& t) { t.P->SetActive(true); }},
        {"turns an ancestor back on", "q1", false, [](const ActiveTree& t) { t.P->SetActive(true); }},
        {"turns the parent off and on", "q", false,
         [](const ActiveTree& t)
         {
             // Nested inside the SetActive(false) that is still running; the last call leaves p's
             // own flag on.
             t.P->SetActive(true);
             t.P->SetActive(false);
             t.P->SetActive(true);
         }},
        {"turns its own object off and on", "q", true,
         [](const ActiveTree& t)
         {
             // The same sequence on the object being switched off itself, whose parent stays
             // active throughout.
             t.Q->SetActive(true);
             t.Q->SetActive(false);
             t.Q->SetActive(true);
         }},
        {"moves out to a live object", "q", true,
         [](const ActiveTree& t)
         { t.Q->SetActive(true), t.Q->GetTransform().SetParent(&t.O->GetTransform()); }},
        {"turns a later sibling off", "q", false, [](const ActiveTree& t) { t.S->SetActive(false); }},
    };
    for (const ActiveCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.Actor) + " " + c.Name);
        Calls.clear();
        ActiveTree tree{};
        tree.Calls = &Calls;
        tree.P = &Main->CreateGameObject("p");
        tree.Q = &tree.P->CreateChild("q");
        engine::GameObject& q1 = tree.Q->CreateChild("q1");
        tree.S = &tree.P->CreateChild("s");
        tree.O = &Main->CreateGameObject("o");
        tree.Template = &Engine.Scenes().TemplateScene().CreateGameObject("template");
        // Tagged like the components other cases add, so its copy is counted as a new member that
        // should wake once.
        tree.Template->AddComponent<Scripted>(&Calls, "new");
        Scripted* actor = nullptr;
        for (auto [object, tag] :
             {std::pair{tree.P, "p"}, {tree.Q, "q"}, {&q1, "q1"}, {tree.S, "s"}, {tree.O, "o"}})
        {
            Scripted& s = Add(*object, tag);
            if (std::string(tag) == c.Actor)
            {
                actor = &s;
            }
        }
        // Catches a case whose Actor matches no tag; its action would otherwise never run.
        ASSERT_NE(actor, nullptr);
        // Everything wakes and starts before the log is cleared, which is what makes these five
        // count as live at the start.
        Driver.Frames(1);
        Calls.clear();
        // Set after the frame, so the action can only be triggered by the switching off below.
        actor->WhenDisabled = [&c, tree](Scripted&) { c.Act(tree); };

        (c.DeactivateQ ? tree.Q : tree.P)->SetActive(false);
        const std::vector<std::string> liveAtStart = {"p", "q", "q1", "s", "o"};
        ExpectConsistent(*Main, Calls, liveAtStart, Driver);

        // Everything on again: what was added wakes now.
        tree.P->SetActive(true);
        // A case may have left q or s off by its own flag, so switching on p alone would not reach
        // them.
        tree.Q->SetActive(true);
        tree.S->SetActive(true);
        // The log has not been cleared since the first check, so the counts still start from the
        // same five live members.
        ExpectConsistent(*Main, Calls, liveAtStart, Driver);

        // References that turn null when their object dies. When a case moved o under p,
        // destroying p takes o with it, and the check in the loop then skips it.
        const std::vector<engine::Ref<engine::GameObject>> made = {tree.P, tree.O, tree.Template};
        for (const engine::Ref<engine::GameObject>& object : made) // o may be under p now
        {
            if (object)
            {
                Engine.DestroyImmediate(*object);
            }
        }
        EXPECT_TRUE(Main->Roots().empty());
    }
}

// ---- Destroying components whose handlers destroy their siblings ------------

struct ComponentCase
{
    // An object x carries a, b, c and d in that order. Only b has a handler, so a stands for an
    // earlier component in the list and c for a later one.
    const char* Name;
    bool DestroyObject;                           // else only b is destroyed
    bool InOnDisable;                             // else in OnDestroy
    std::function<void(engine::GameObject&)> Act; // b's handler, given the object
    // Tags that must log each of the two callbacks once; the others must log neither.
    std::vector<std::string> Destroyed;
};

// A component destroyed by a handler while the list is being worked through must not make its
// neighbours miss their callbacks or get them twice.
TEST_F(LifecycleReentrancyTest, DestroyingComponentsWhileTheirHandlersDestroyOthersSkipsNone)
{
    auto destroyTag = [](const char* tag)
    {
        // Captures only the pointer to a string literal, which lives as long as the program, so
        // the handler can outlast this call.
        return [tag](engine::GameObject& object)
        {
            std::vector<Scripted*> all;
            object.GetComponents(all);
            for (Scripted* s : all)
            {
                if (s->Tag() == tag)
                {
                    engine::Engine::Current().DestroyImmediate(*s);
                    // Stops at the first match; the pointer just used may no longer name a live
                    // component. If nothing matches, the handler does nothing.
                    return;
                }
            }
        };
    };
    const std::vector<std::string> everyone = {"a", "b", "c", "d"};
    const std::vector<ComponentCase> cases = {
        {"object dies, b destroys the earlier a", true, false, destroyTag("a"), everyone},
        {"object dies, b destroys the earlier a from OnDisable", true, true, destroyTag("a"), everyone},
        {"object dies, b destroys itself", true, false, destroyTag("b"), everyone},
        {"object dies, b destroys itself from OnDisable", true, true, destroyTag("b"), everyone},
        {"object dies, b destroys the later c", true, false, destroyTag("c"), everyone},
        {"b dies, destroys the earlier a", false, false, destroyTag("a"), {"a", "b"}},
        {"b dies, destroys itself", false, false, destroyTag("b"), {"b"}},
        {"b dies, destroys itself from OnDisable", false, true, destroyTag("b"), {"b"}},
        {"b dies, destroys its object", false, false,
         [](engine::GameObject& object) { engine::Engine::Current().DestroyImmediate(object); }, everyone},
        {"b dies, destroys its object from OnDisable", false, true,
         [](engine::GameObject& object) { engine::Engine::Current().DestroyImmediate(object); }, everyone},
    };
    for (const ComponentCase& c : cases)
    {
        for (bool immediate : {false, true})
        {
            SCOPED_TRACE(std::string(c.Name) + (immediate ? ", immediate" : ", deferred"));
            Calls.clear();
            // Taken before x exists, so the check at the end covers the object as well as its
            // components.
            const std::uint32_t baseline = engine::Object::LiveCount();
            engine::GameObject& object = Main->CreateGameObject("x");
            std::vector<Scripted*> parts;
            for (const std::string& tag : everyone)
            {
                parts.push_back(&Add(object, tag));
            }
            // The plain reference `object` says nothing about whether x still lives; this one
            // turns null with it and is asked before x is used again.
            engine::Ref<engine::GameObject> handle = &object;
            Driver.Frames(1);
            (c.InOnDisable ? parts[1]->WhenDisabled : parts[1]->WhenDestroyed) = [&c, &object](Scripted&)
            { c.Act(object); };
            if (c.DestroyObject)
            {
                immediate ? Engine.DestroyImmediate(object) : Engine.Destroy(object);
            }
            else
            {
                immediate ? Engine.DestroyImmediate(*parts[1]) : Engine.Destroy(*parts[1]);
            }
            // The deferred runs are carried out here. For the immediate ones, the frames would run
            // into a destroyed component still on an update list.
            Driver.Frames(2);

            const auto counts = Counts(Calls);
            for (const std::string& tag : everyone)
            {
                const bool destroyed =
                    std::find(c.Destroyed.begin(), c.Destroyed.end(), tag) != c.Destroyed.end();
                // Still 1 when b destroys itself while it is already being destroyed: the second
                // request must not repeat the callbacks.
                const int expected = destroyed ? 1 : 0;
                EXPECT_EQ(counts.count(tag + ".OnDisable") ? counts.at(tag + ".OnDisable") : 0, expected)
                    << tag;
                EXPECT_EQ(counts.count(tag + ".OnDestroy") ? counts.at(tag + ".OnDestroy") : 0, expected)
                    << tag;
            }
            if (handle)
            {
                // The survivors and nothing else: when b takes a with it, 4 - 2 = 2 are left.
                EXPECT_EQ(object.Components().size(), everyone.size() - c.Destroyed.size());
                // The counts were taken above, so the lines the survivors log now do not disturb
                // them.
                Engine.DestroyImmediate(object);
            }
            EXPECT_EQ(engine::Object::LiveCount(), baseline);
        }
    }
}

struct Pointer : engine::Component
{
    // Points to a component on the same object, so a correct copy refers to its own neighbour and
    // not to the original.
    engine::Ref<Scripted> Peer;
};

// A copy made while a component is on its way out is whole, its references
// turned to the copy.
TEST_F(LifecycleReentrancyTest, CopiesMadeFromOnDestroyAreWhole)
{
    // In the first round the whole object is dying when the copy is made; in the second only the
    // Scripted component is, and its object lives on.
    for (bool wholeObject : {true, false})
    {
        SCOPED_TRACE(wholeObject ? "the object goes" : "the component goes");
        engine::GameObject& object = Main->CreateGameObject("x");
        Scripted& original = Add(object, "x");
        object.AddComponent<Pointer>().Peer = &original;
        engine::GameObject* copy = nullptr;
        // Copies the object from inside the component's own OnDestroy, while the component can
        // still be read.
        original.WhenDestroyed = [&copy](Scripted& self)
        { copy = &engine::Engine::Current().Instantiate(self).GetGameObject(); };
        Driver.Frames(1);
        // Both calls run OnDestroy before they return, so the copy exists by the next line.
        wholeObject ? Engine.DestroyImmediate(object) : Engine.DestroyImmediate(original);
        ASSERT_NE(copy, nullptr);
        Scripted* copied = copy->GetComponent<Scripted>();
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(copied->IsActiveAndEnabled());
        ASSERT_NE(copy->GetComponent<Pointer>(), nullptr);
        // The dying original must not be what the copy points to.
        EXPECT_EQ(copy->GetComponent<Pointer>()->Peer.Get(), copied);
        EXPECT_EQ(copy->GetScene(), Main);
        Engine.DestroyImmediate(*copy);
        // Only the component went in this round, so the object and its Pointer are still in the
        // scene and have to be removed here.
        if (!wholeObject)
        {
            Engine.DestroyImmediate(object);
        }
        EXPECT_TRUE(Main->Roots().empty());
    }
}

} // namespace
