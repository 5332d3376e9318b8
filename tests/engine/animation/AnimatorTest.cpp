/*
 * Drives Animator components through a headless engine and checks the state they reach, the values
 * of their parameters and the clip times that get posed. The fixture builds a state machine in a
 * controller and puts an animator that uses it into a finished scene. Tests then set parameters or
 * call Play, let time pass through the driver or by Evaluate, and read the state info back. The
 * last test builds its own controller and compares an animator stepped by the engine with one
 * stepped by hand.
 */
#include "engine/animation/Animator.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

// Engine is declared before Driver because members are built in declaration order and the driver
// is constructed from the engine.
struct AnimatorTest : ::testing::Test
{
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    std::shared_ptr<engine::AnimatorController> Controller = std::make_shared<engine::AnimatorController>();
    std::vector<float> Samples; // normalized times the "Walk" clip was posed at

    // The worker's machine: Idle, Walk (looping, on Speed), Throw (on Jump, back at its end), Fall from
    // anywhere.
    AnimatorTest()
    {
        Controller->AddParameter("Speed", AnimatorParameterType::Float);
        Controller->AddParameter("Show", AnimatorParameterType::Bool);
        Controller->AddParameter("Jump", AnimatorParameterType::Trigger);
        Controller->AddParameter("Fall", AnimatorParameterType::Trigger);
        Controller->AddState("Idle", 1.0f, true);
        // The clip captures the fixture and adds one entry to Samples per pose, so tests can count
        // poses as well as check their times.
        Controller->AddState("Walk", 1.0f, true,
                             std::make_shared<engine::CallbackClip>([this](engine::GameObject&, float t)
                                                                    { Samples.push_back(t); }));
        Controller->AddState("Throw", 0.5f, false);
        Controller->AddState("Fall", 1.0f, false);
        Controller->AddState("Menu", 1.0f, false);
        Controller->AddTransition("Idle", "Walk").When(AnimatorConditionMode::Greater, "Speed", 0.1f);
        Controller->AddTransition("Walk", "Idle").When(AnimatorConditionMode::Less, "Speed", 0.1f);
        Controller->AddTransition("Idle", "Throw").When(AnimatorConditionMode::Trigger, "Jump");
        // Exit time is a fraction of the state's length: 1.0 of the 0.5 s Throw is reached after
        // 0.5 s.
        Controller->AddTransition("Throw", "Idle").AtExitTime(1.0f);
        Controller->AddTransition("Idle", "Menu").When(AnimatorConditionMode::True, "Show");
        Controller->AddTransition("Menu", "Idle").When(AnimatorConditionMode::False, "Show");
        // Fall has no transition of its own, so once there the machine stays until a test calls
        // Play.
        Controller->AddAnyStateTransition("Fall").When(AnimatorConditionMode::Trigger, "Fall");
    }

    // The animator belongs to the engine's scene, so the returned reference holds only while the
    // engine and the worker object live.
    Animator& Make()
    {
        auto& scene = Engine.Scenes().CreateScene("Main");
        Animator& animator = scene.CreateGameObject("Worker").AddComponent<Animator>(Controller);
        Engine.Scenes().FinishBuilding(scene);
        return animator;
    }
};

TEST_F(AnimatorTest, HashIsStableFnv1a)
{
    // The cast is needed because the hash is handed out as a signed 32-bit number and 0xE40C292C
    // lies above the signed range. For one letter the sum is short: (0x811C9DC5 xor 0x61) *
    // 0x01000193, cut to 32 bits, gives 0xE40C292C.
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash("a")), 0xE40C292Cu);
    // A static_assert also proves that both functions can run at compile time, which a run-time
    // comparison would not.
    static_assert(Animator::StringToHash("Jump") == engine::AnimatorHash("Jump"));
    EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("Fall"));
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceByTheTransitionItFires)
{
    Animator& animator = Make();
    const std::int32_t jump = Animator::StringToHash("Jump");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));

    animator.SetTrigger(jump);
    Driver.Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Throw"));
    EXPECT_FALSE(animator.IsTriggerSet(jump)) << "consumed by the transition";

    // Throw lasts 0.5 s and returns to Idle at its end, and stays there: the trigger is gone.
    Driver.Advance(0.45);
    // 0.45 s is still short of Throw's 0.5 s; the further 0.1 s makes 0.55 s, which is past its
    // end.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Throw"));
    Driver.Advance(0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    Driver.Advance(1.0);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));

    // A trigger nothing takes stays set until a transition can take it, or it is reset.
    animator.SetTrigger("Jump");
    animator.Play("Fall"); // no way out of Fall
    Driver.Frames(3);
    EXPECT_TRUE(animator.IsTriggerSet(jump));
    // The reset has to come before the return to Idle: with Jump still set, Idle's transition
    // would take it and the animator would end up in Throw.
    animator.ResetTrigger("Jump");
    animator.Play("Idle");
    Driver.Frames(3);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
}

// Each parameter change gets one frame before the state is read, which pins that a single step is
// enough to take a matching transition.
TEST_F(AnimatorTest, BoolAndFloatConditionsAndAnyState)
{
    Animator& animator = Make();
    animator.SetBool("Show", true);
    EXPECT_TRUE(animator.GetBool("Show"));
    Driver.Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Menu"));
    animator.SetBool("Show", false);
    Driver.Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));

    animator.SetFloat("Speed", 3.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 3.0f);
    Driver.Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Walk"));
    animator.SetFloat("Speed", 0.0f);
    Driver.Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));

    animator.SetTrigger("Fall");
    Driver.Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Fall"));
    // The any-state transition matches again, but its target is the current state. Since it is not
    // taken, it does not consume the trigger either.
    animator.SetTrigger("Fall");
    Driver.Frames(1);
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Fall"))) << "no transition to itself";

    // Unknown parameters and parameters of another type are ignored.
    animator.SetFloat("Show", 2.0f);
    animator.SetBool("Nope", true);
    // Reads fall back as quietly as writes: an unknown Bool reads as false, and a Bool read as a
    // float gives 0, not the 2.0 written above.
    EXPECT_FALSE(animator.GetBool("Nope"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Show"), 0.0f);
}

TEST_F(AnimatorTest, PlayByNameFromANormalizedTimeAndLoopTheClip)
{
    Animator& animator = Make();
    animator.SetFloat("Speed", 1.0f); // keeps Walk from falling back to Idle
    animator.Play("Walk", 0, 0.25f);
    // No frame runs between Play and this read, so Play has to change the state and its time at
    // once.
    auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_FLOAT_EQ(info.NormalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.Length, 1.0f);

    // Headless, nobody sees the pose: time and state move on, the clip is not sampled.
    animator.Evaluate(0.25f);
    EXPECT_TRUE(Samples.empty());
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f);

    Engine.SetPresenting(true);
    animator.Evaluate(0.25f);
    ASSERT_EQ(Samples.size(), 1u);
    // Time went on while nothing was posed: 0.25 + 0.25 + 0.25 = 0.75, so the first sample is 0.75
    // and not 0.5.
    EXPECT_FLOAT_EQ(Samples.back(), 0.75f);
    animator.Evaluate(0.5f);
    EXPECT_NEAR(Samples.back(), 0.25f, 1e-5f) << "a looping clip wraps";
    // The state's own time does not wrap: 0.75 + 0.5 = 1.25 is kept here, while the clip is given
    // only the fraction, 0.25.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().NormalizedTime, 1.25f, 1e-5f);

    // An animator set to always animate poses even headless.
    Engine.SetPresenting(false);
    animator.SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    animator.Evaluate(0.25f);
    EXPECT_EQ(Samples.size(), 3u);

    // Playing the current state restarts it.
    animator.Play(Animator::StringToHash("Walk"));
    // The last step had brought the time to 1.5; Play without a start time puts it back to 0
    // although the state does not change.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().NormalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ClonesAnimateOnTheirOwnAndDestroyedOnesStop)
{
    Animator& original = Make();
    // Instantiate takes a component and returns its counterpart on the copy. Both animators use
    // the same controller, so the checks below show that state and triggers are kept per animator.
    Animator& copy = Engine.Instantiate(original);
    original.SetTrigger("Jump");
    Driver.Frames(1);
    EXPECT_TRUE(original.GetCurrentAnimatorStateInfo().IsName("Throw"));
    EXPECT_TRUE(copy.GetCurrentAnimatorStateInfo().IsName("Idle"));
    copy.SetTrigger("Jump");
    Driver.Frames(1);
    EXPECT_TRUE(copy.GetCurrentAnimatorStateInfo().IsName("Throw"));

    Engine.Destroy(copy.GetGameObject());
    Driver.Frames(2); // must not touch the destroyed animator
    // Only a few frames have passed since the original entered Throw, less than its 0.5 s, so it
    // has not gone back to Idle yet.
    EXPECT_TRUE(original.GetCurrentAnimatorStateInfo().IsName("Throw"));
}

// An animator that can only count time between changes steps cheaply; after
// each kind of change it must be where a full step of every frame puts it.
TEST_F(AnimatorTest, BetweenChangesTheEnginesStepsMatchFullStepsExactly)
{
    // Lengths of 0.7 and 1.3 have no exact float value, so adding time up in another way can show
    // as a rounding difference in the exact comparisons below.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Pace", AnimatorParameterType::Float, 1.0f);
    controller->AddParameter("Stop", AnimatorParameterType::Trigger);
    std::vector<std::pair<std::string, float>> poses;
    // Both states and both animators share this clip; the root object's name tells whose pose an
    // entry is.
    const auto clip = std::make_shared<engine::CallbackClip>([&](engine::GameObject& root, float t)
                                                             { poses.emplace_back(root.Name(), t); });
    controller->AddState("Run", 0.7f, true, clip).SpeedParameter = Animator::StringToHash("Pace");
    controller->AddState("Rest", 1.3f, true, clip);
    controller->AddTransition("Run", "Rest").When(AnimatorConditionMode::Trigger, "Stop");
    controller->AddTransition("Rest", "Run").When(AnimatorConditionMode::Greater, "Pace", 2.0f);
    auto& scene = Engine.Scenes().CreateScene("Main");
    Animator& live = scene.CreateGameObject("Live").AddComponent<Animator>(controller);
    Animator& reference = scene.CreateGameObject("Reference").AddComponent<Animator>(controller);
    reference.SetEnabled(false); // stepped by hand, a full step each frame
    Engine.Scenes().FinishBuilding(scene);

    // The changes build on each other and are not undone between entries, so their order matters.
    // Stop moves Run to Rest, and Pace 3, being above 2, later moves Rest back to Run.
    const std::vector<std::pair<const char*, std::function<void(Animator&)>>> changes = {
        {"nothing", [](Animator&) {}},
        {"Speed", [](Animator& a) { a.SetSpeed(1.5f); }},
        {"the speed parameter", [](Animator& a) { a.SetFloat("Pace", 0.25f); }},
        {"culling", [](Animator& a) { a.SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate); }},
        {"culling back",
         [](Animator& a) { a.SetCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms); }},
        {"presenting", [this](Animator&) { Engine.SetPresenting(!Engine.IsPresenting()); }},
        {"presenting back", [this](Animator&) { Engine.SetPresenting(!Engine.IsPresenting()); }},
        {"time scale", [this](Animator&) { Engine.GetTime().SetTimeScale(0.5f); }},
        {"a trigger", [](Animator& a) { a.SetTrigger("Stop"); }},
        {"a transition back", [](Animator& a) { a.SetFloat("Pace", 3.0f); }},
        {"Play", [](Animator& a) { a.Play("Run", 0, 0.9f); }},
        {"Speed to 0", [](Animator& a) { a.SetSpeed(0.0f); }},
    };
    for (const auto& [what, change] : changes)
    {
        change(live);
        // Presenting and time scale belong to the engine both animators share, so they are changed
        // once; a second toggle would undo the first. Entries are told apart by their text, so a
        // new engine-wide change must be added to this condition too.
        if (std::string_view(what).find("presenting") == std::string_view::npos &&
            std::string_view(what) != "time scale")
        {
            change(reference);
        }
        for (int frame = 0; frame < 20; ++frame)
        {
            poses.clear();
            Driver.Frames(1);
            // The frame has to run first: DeltaTime then holds the step the live animator has just
            // taken, and the reference takes the same one.
            reference.Evaluate(static_cast<float>(Engine.GetTime().DeltaTime()));
            const auto l = live.GetCurrentAnimatorStateInfo();
            const auto r = reference.GetCurrentAnimatorStateInfo();
            ASSERT_EQ(l.ShortNameHash, r.ShortNameHash) << "after " << what << ", frame " << frame;
            ASSERT_EQ(l.NormalizedTime, r.NormalizedTime) << "after " << what << ", frame " << frame;
            // Either both animators pose or neither does. An odd count means that only one of them
            // was sampled.
            ASSERT_EQ(poses.size() % 2, 0u) << "after " << what << ", frame " << frame;
            // Writing i + 1 < size keeps an empty list out of the loop, where size - 1 would wrap
            // around to a huge number.
            for (std::size_t i = 0; i + 1 < poses.size(); i += 2)
            {
                EXPECT_EQ(poses[i].first, "Live");
                EXPECT_EQ(poses[i + 1].first, "Reference");
                EXPECT_EQ(poses[i].second, poses[i + 1].second) << "after " << what;
            }
        }
    }
    EXPECT_TRUE(live.GetCurrentAnimatorStateInfo().IsName("Run"));
}

} // namespace
