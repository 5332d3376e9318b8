/*
 * Each test builds a small scene, runs it through a headless driver and compares the exact order
 * of the logged callbacks with an expected list. The recorders in a test share one log through a
 * pointer, so the list shows ordering between objects as well as within one. Components added
 * during building stay silent until FinishBuilding. After that, activation, instantiation and
 * unloading log at once, while Start, Update and deferred destruction need a frame from the
 * driver. Tests clear the log between stages to leave out callbacks already checked.
 */
#include "../TestLog.h"

#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

using enginetest::Log;
using enginetest::Recorder;

namespace
{

struct LifecycleTest : ::testing::Test
{
    Log Calls; // outlives the engine, whose teardown still logs
    engine::Engine Engine;
    // Declared after Engine because members are constructed in declaration order and the driver
    // takes a reference to it.
    engine::HeadlessDriver Driver{Engine};

    engine::Scene& Build() { return Engine.Scenes().CreateScene("Main"); }
};

TEST_F(LifecycleTest, SceneWakesWholeInExecutionOrderThenSceneOrder)
{
    engine::Scene& scene = Build();
    scene.CreateGameObject("a").AddComponent<Recorder>(&Calls, "a");
    // Created second but given order -500, so it must come ahead of "a" and "b", which keep their
    // creation order between them.
    scene.CreateGameObject("save").AddComponent<Recorder>(&Calls, "save", -500);
    scene.CreateGameObject("b").AddComponent<Recorder>(&Calls, "b");
    EXPECT_TRUE(Calls.empty()) << "nothing wakes while the scene is being built";

    Engine.Scenes().FinishBuilding(scene);
    // Awake and OnEnable run as a pair for each component; the scene does not finish all the
    // Awakes before the first OnEnable.
    EXPECT_EQ(Calls, (Log{"save.Awake", "save.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    Calls.clear();
    Driver.Frames(1);
    // Within a frame it is the other way round: every pending Start runs before the first Update.
    EXPECT_EQ(Calls, (Log{"save.Start", "a.Start", "b.Start", "save.Update", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated)
{
    engine::Scene& scene = Build();
    engine::GameObject& object = scene.CreateGameObject("sleeper");
    // Switched off before the component is added, so FinishBuilding has to pass over it.
    object.SetActive(false);
    object.AddComponent<Recorder>(&Calls, "s");
    Engine.Scenes().FinishBuilding(scene);
    Driver.Frames(2);
    EXPECT_TRUE(Calls.empty());

    object.SetActive(true);
    // Waking happens inside SetActive, before any frame runs; only Start and Update wait for the
    // next frame.
    EXPECT_EQ(Calls, (Log{"s.Awake", "s.OnEnable"}));
    Driver.Frames(1);
    EXPECT_EQ(Calls, (Log{"s.Awake", "s.OnEnable", "s.Start", "s.Update"}));

    Calls.clear();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Calls, (Log{"s.OnDisable", "s.OnEnable"})) << "Awake and Start run once only";
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnableOrUpdate)
{
    engine::Scene& scene = Build();
    Recorder& recorder = scene.CreateGameObject("o").AddComponent<Recorder>(&Calls, "r");
    // The object stays active and only the component is off. Awake depends on the object, while
    // OnEnable, Start and Update also need the component enabled.
    recorder.SetEnabled(false);
    Engine.Scenes().FinishBuilding(scene);
    Driver.Frames(2);
    EXPECT_EQ(Calls, (Log{"r.Awake"}));
    recorder.SetEnabled(true);
    Driver.Frames(1);
    EXPECT_EQ(Calls, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, ComponentsWithoutUpdateLeaveTheUpdateListButStillGetAppCallbacks)
{
    // Does not override Update, which is what should take it off the update list.
    struct Quiet : engine::Component
    {
        int Pauses = 0;
        void OnApplicationPause(bool paused) override { Pauses += paused ? 1 : 0; }
    };
    engine::Scene& scene = Build();
    Quiet& quiet = scene.CreateGameObject("q").AddComponent<Quiet>();
    Recorder& busy = scene.CreateGameObject("b").AddComponent<Recorder>(&Calls, "b");
    Engine.Scenes().FinishBuilding(scene);
    Driver.Frames(2);
    // Two components are live, but only the Recorder is still counted after the frames.
    EXPECT_EQ(Engine.UpdateCount(), 1u);
    EXPECT_EQ(busy.Updates, 2);
    Engine.NotifyApplicationPause(true);
    EXPECT_EQ(quiet.Pauses, 1);
    // Enabling the component again could put it back on the update list, so the count is checked
    // once more after another frame.
    quiet.GetGameObject().SetActive(false);
    quiet.GetGameObject().SetActive(true);
    Driver.Frames(1);
    EXPECT_EQ(Engine.UpdateCount(), 1u);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Spawner : engine::Component
    {
        Log* Calls = nullptr;
        bool Done = false;
        void Update() override
        {
            if (!Done)
            {
                // Set before the add so that exactly one Recorder is made; without the flag, each
                // frame would add another.
                Done = true;
                GetGameObject().AddComponent<Recorder>(Calls, "late");
            }
        }
    };
    engine::Scene& scene = Build();
    scene.CreateGameObject("o").AddComponent<Spawner>().Calls = &Calls;
    Engine.Scenes().FinishBuilding(scene);
    Driver.Frames(1);
    // In a running scene AddComponent wakes the new component at once, in the middle of the
    // update, but its Start and first Update are left for the following frame.
    EXPECT_EQ(Calls, (Log{"late.Awake", "late.OnEnable"}));
    Driver.Frames(1);
    EXPECT_EQ(Calls, (Log{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNull)
{
    struct Killer : engine::Component
    {
        engine::Ref<engine::GameObject> Victim;
        bool SawVictimAfterDestroy = false;
        void Update() override
        {
            if (Victim)
            {
                engine::Destroy(*Victim);
                // Read straight after Destroy, in the same Update, to show that the handle still
                // holds until the frame ends.
                SawVictimAfterDestroy = static_cast<bool>(Victim);
            }
        }
    };
    engine::Scene& scene = Build();
    engine::GameObject& victim = scene.CreateGameObject("victim");
    Recorder& recorder = victim.AddComponent<Recorder>(&Calls, "v");
    victim.CreateChild("child").AddComponent<Recorder>(&Calls, "c");
    Killer& killer = scene.CreateGameObject("killer").AddComponent<Killer>();
    killer.Victim = &victim;
    engine::Ref<Recorder> recorderRef = &recorder;
    Engine.Scenes().FinishBuilding(scene);
    Calls.clear();

    Driver.Frames(1);
    EXPECT_TRUE(killer.SawVictimAfterDestroy) << "the object stays until the end of the frame";
    EXPECT_FALSE(killer.Victim);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef, nullptr);
    // The victim and its child were created before the killer, so both still update in this frame.
    // At the end, the parent gets OnDisable and OnDestroy before the child gets either.
    EXPECT_EQ(Calls, (Log{"v.Start", "c.Start", "v.Update", "c.Update", "v.OnDisable", "v.OnDestroy",
                          "c.OnDisable", "c.OnDestroy"}));
    // Only the killer is left; the child was never a root and went with its parent.
    EXPECT_EQ(scene.Roots().size(), 1u);

    // Destroying twice, or destroying something already gone, is harmless.
    engine::GameObject& other = scene.CreateGameObject("other");
    Engine.Destroy(other);
    Engine.Destroy(other);
    Driver.Frames(1);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(LifecycleTest, LookupsFindComponentsBeforeTheyWake)
{
    struct Probe : engine::Component
    {
        Recorder* FoundInAwake = nullptr;
        // Starts true so that the later EXPECT_FALSE fails if Awake never ran.
        bool FoundWasAwake = true;
        // Wakes the probe ahead of the target, which has the default order, so the lookup meets a
        // component that is not yet awake.
        int ExecutionOrder() const override { return -500; }
        void Awake() override
        {
            FoundInAwake = engine::Engine::Current().Scenes().FindFirstActive<Recorder>();
            FoundWasAwake = FoundInAwake != nullptr && FoundInAwake->IsAwake();
        }
    };
    engine::Scene& scene = Build();
    Probe& probe = scene.CreateGameObject("probe").AddComponent<Probe>();
    Recorder& target = scene.CreateGameObject("target").AddComponent<Recorder>(&Calls, "t");
    engine::GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(&Calls, "h");
    Engine.Scenes().FinishBuilding(scene);
    EXPECT_EQ(probe.FoundInAwake, &target);
    EXPECT_FALSE(probe.FoundWasAwake);
    EXPECT_EQ(Engine.Scenes().FindObject("hidden"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(Engine.Scenes().FindObject("target"), &target.GetGameObject());
}

TEST_F(LifecycleTest, TemplatesNeverWakeAndOnlyTheirCopiesDo)
{
    engine::Scene& scene = Build();
    Engine.Scenes().FinishBuilding(scene);
    engine::GameObject& prefab = Engine.Scenes().TemplateScene().CreateGameObject("prefab");
    prefab.AddComponent<Recorder>(&Calls, "p");
    Driver.Frames(1);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Engine.Scenes().FindFirstActive<Recorder>(), nullptr);

    engine::GameObject& copy = Engine.Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    // The copy wakes inside Instantiate, with no frame needed, and the template itself logs
    // nothing.
    EXPECT_EQ(Calls, (Log{"p.Awake", "p.OnEnable"}));
    // The copy lands in the running scene, not in the template scene its source belongs to.
    EXPECT_EQ(copy.GetScene(), &scene);
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(Engine.Scenes().FindFirstActive<Recorder>(), copy.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, UnloadKeepsObjectsMarkedToSurvive)
{
    engine::Scene& scene = Build();
    engine::GameObject& service = scene.CreateGameObject("service");
    service.AddComponent<Recorder>(&Calls, "s");
    service.MarkSurvivesUnload();
    scene.CreateGameObject("prop").AddComponent<Recorder>(&Calls, "p");
    Engine.Scenes().FinishBuilding(scene);
    Calls.clear();

    Engine.Scenes().Unload(scene);
    // Unload destroys at once, without a frame. The surviving service gets no callback for its
    // move to the persistent scene.
    EXPECT_EQ(Calls, (Log{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(service.GetScene(), &Engine.Scenes().PersistentScene());
    EXPECT_NE(Engine.Scenes().FindFirstActive<Recorder>(), nullptr);
}

} // namespace
