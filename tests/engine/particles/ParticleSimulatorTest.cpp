// The particle step visits only systems with work, in the order a frame hook
// per enabled system would give; these tests read that order from the engine's
// random draws.

#include "engine/particles/ParticleSimulator.h"
#include "engine/animation/Animator.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

using engine::ParticleSystem;

struct ParticleSimulatorTest : ::testing::Test
{
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene& Scene = Engine.Scenes().CreateScene("Main");
    std::vector<ParticleSystem*> All;

    ParticleSimulatorTest() { Engine.Scenes().FinishBuilding(Scene); }

    // Made inactive, enabled by Show. One particle on the first step after
    // Play: six draws of the engine's random source (x, y, z of the box,
    // speed, lifetime, size), the size last.
    ParticleSystem& Make(const char* name)
    {
        engine::GameObject& object = Scene.CreateGameObject(name);
        object.SetActive(false);
        ParticleSystem& fx = object.AddComponent<ParticleSystem>();
        fx.Shape.Type = engine::ParticleShapeType::Box;
        fx.StartLifetime = 10.0f;
        fx.StartSize = {0.0f, 1.0f};
        fx.RateOverTime = 0.0f;
        fx.Bursts = {{0.0f, 1}};
        fx.Duration = 5.0f;
        All.push_back(&fx);
        return fx;
    }
    static void Show(std::initializer_list<ParticleSystem*> systems)
    {
        for (ParticleSystem* fx : systems)
        {
            fx->GetGameObject().SetActive(true);
        }
    }
    engine::ParticleSimulator& Simulator() { return Engine.GetSystem<engine::ParticleSimulator>(); }

    // Runs a frame; returns the systems that emitted in it, in the order they drew.
    std::vector<std::string> FrameOrder()
    {
        engine::Random replica = Engine.GetRandom();
        std::vector<std::size_t> before;
        for (ParticleSystem* fx : All)
        {
            before.push_back(fx->ParticleCount());
        }
        Driver.Frames(1);
        std::vector<float> sizes; // of the emissions that could have come, in draw order
        for (std::size_t i = 0; i < All.size() * 2; ++i)
        {
            for (int draw = 0; draw < 5; ++draw)
            {
                replica.Range(0.0f, 1.0f);
            }
            sizes.push_back(replica.Range(0.0f, 1.0f));
        }
        std::vector<std::pair<std::size_t, std::string>> drawn;
        for (std::size_t i = 0; i < All.size(); ++i)
        {
            if (All[i]->ParticleCount() > 0 && (i >= before.size() || before[i] == 0))
            {
                const float size = All[i]->Particles()[0].StartSize;
                const auto at = std::find(sizes.begin(), sizes.end(), size);
                EXPECT_NE(at, sizes.end()) << All[i]->GetGameObject().Name() << " drew out of turn";
                drawn.emplace_back(static_cast<std::size_t>(at - sizes.begin()),
                                   All[i]->GetGameObject().Name());
            }
        }
        std::sort(drawn.begin(), drawn.end());
        std::vector<std::string> order;
        for (auto& [index, name] : drawn)
        {
            order.push_back(name);
        }
        return order;
    }
    using Names = std::vector<std::string>;
};

TEST_F(ParticleSimulatorTest, SystemsEmitInTheOrderTheyWereEnabledWhateverOrderTheyPlay)
{
    ParticleSystem& a = Make("A");
    ParticleSystem& b = Make("B");
    ParticleSystem& c = Make("C");
    Show({&a, &b, &c});
    Driver.Frames(3);
    EXPECT_EQ(Simulator().RunCount(), 1u) << "systems enabled one after another share one frame hook";

    c.Play();
    a.Play();
    b.Play();
    EXPECT_EQ(FrameOrder(), (Names{"A", "B", "C"})) << "played before the step: emits in it";

    // Re-enabled, a system takes its place after the others, as a fresh hook would.
    a.SetEnabled(false);
    a.SetEnabled(true);
    for (ParticleSystem* fx : All)
    {
        fx->Stop(true, true);
        fx->Play();
    }
    EXPECT_EQ(FrameOrder(), (Names{"B", "C", "A"}));
    EXPECT_EQ(Simulator().RunCount(), 1u);

    // One enabled later still comes last; a destroyed one stops stepping.
    ParticleSystem& d = Make("D");
    d.PlayOnAwake = true;
    Show({&d});
    Engine.DestroyImmediate(b.GetGameObject());
    All.erase(All.begin() + 1);
    for (ParticleSystem* fx : {&a, &c})
    {
        fx->Stop(true, true);
        fx->Play();
    }
    EXPECT_EQ(FrameOrder(), (Names{"C", "A", "D"}));
    EXPECT_EQ(Simulator().RunCount(), 1u);
}

// Systems enabled before the first animator step before the animators, those
// enabled after it after them; what an animation does to a system during the
// step counts this frame only where the system's turn is still to come.
TEST_F(ParticleSimulatorTest, TheAnimatorsHookKeepsItsPlaceAmongTheSystems)
{
    ParticleSystem& early = Make("Early");
    ParticleSystem& earlyIdle = Make("EarlyIdle");
    Show({&early, &earlyIdle});
    ParticleSystem* late = nullptr;
    std::function<void()> duringAnimation;
    std::vector<std::size_t> seenByAnimation; // Early's and Late's particles when the animators run
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Pose", 1.0f, true,
                         std::make_shared<engine::CallbackClip>(
                             [&](engine::GameObject&, float)
                             {
                                 seenByAnimation = {early.ParticleCount(), late->ParticleCount()};
                                 if (duringAnimation)
                                 {
                                     std::exchange(duringAnimation, nullptr)();
                                 }
                             }));
    engine::GameObject& dancer = Scene.CreateGameObject("Dancer");
    dancer.SetActive(false);
    dancer.AddComponent<engine::Animator>(controller)
        .SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    dancer.SetActive(true); // after the early systems: the animators' hook comes after theirs
    late = &Make("Late");
    ParticleSystem& lateIdle = Make("LateIdle");
    ParticleSystem& lateBusy = Make("LateBusy");
    Show({late, &lateIdle, &lateBusy});
    EXPECT_EQ(Simulator().RunCount(), 2u);

    early.Play();
    late->Play();
    lateBusy.Play();
    EXPECT_EQ(FrameOrder(), (Names{"Early", "Late", "LateBusy"}));
    EXPECT_EQ(seenByAnimation, (std::vector<std::size_t>{1, 0}));

    // During the animators' step: one whose turn has passed waits for the next
    // frame, one still to come steps now; one disabled or made then as well.
    ParticleSystem* made = nullptr;
    duringAnimation = [&]
    {
        earlyIdle.Play();
        lateIdle.Play();
        lateBusy.SetEnabled(false);
        engine::GameObject& object = Scene.CreateGameObject("Made");
        object.SetActive(false);
        made = &object.AddComponent<ParticleSystem>();
        made->Shape.Type = engine::ParticleShapeType::Box;
        made->StartSize = {0.0f, 1.0f};
        made->RateOverTime = 0.0f;
        made->Bursts = {{0.0f, 1}};
        made->PlayOnAwake = true;
        All.push_back(made);
        object.SetActive(true);
    };
    EXPECT_EQ(FrameOrder(), (Names{"LateIdle", "Made"}));
    EXPECT_EQ(earlyIdle.ParticleCount(), 0u);
    EXPECT_EQ(lateBusy.ParticleCount(), 0u);
    EXPECT_EQ(FrameOrder(), (Names{"EarlyIdle"})) << "from the next frame";
    EXPECT_EQ(Simulator().RunCount(), 2u) << "the one made after the animators joined the last run";
}

// A hook added during the step runs after the hooks already there, and a
// system enabled after it after it, in a run of its own.
TEST_F(ParticleSimulatorTest, SystemsEnabledAfterAHookAddedDuringTheStepStepAfterIt)
{
    ParticleSystem& first = Make("First");
    first.PlayOnAwake = true;
    Show({&first});
    ParticleSystem& second = Make("Second");
    ParticleSystem& third = Make("Third");
    second.PlayOnAwake = third.PlayOnAwake = true;
    std::vector<std::size_t> seenByLaterHook; // First's, Second's and Third's particles
    bool once = true;
    Engine.AddFrameHook(engine::FramePhase::LateUpdate,
                        engine::Action(
                            [&]
                            {
                                if (!std::exchange(once, false))
                                {
                                    return;
                                }
                                Engine.AddFrameHook(engine::FramePhase::LateUpdate,
                                                    engine::Action(
                                                        [&] {
                                                            seenByLaterHook = {first.ParticleCount(),
                                                                               second.ParticleCount(),
                                                                               third.ParticleCount()};
                                                        }));
                                Show({&second, &third});
                            }));
    EXPECT_EQ(FrameOrder(), (Names{"First", "Second", "Third"}));
    EXPECT_EQ(seenByLaterHook, (std::vector<std::size_t>{1, 0, 0}));
    EXPECT_EQ(Simulator().RunCount(), 2u) << "the two enabled one after another share a run";
}

// A frame is asked for while a system emits or shows particles, not once it is idle.
TEST_F(ParticleSimulatorTest, FramesAreAskedForWhileParticlesLiveAndNotAfter)
{
    const double none = std::numeric_limits<double>::infinity();
    ParticleSystem& fx = Make("FX");
    fx.StartLifetime = 0.25f;
    Show({&fx, &Make("Idle")});
    Driver.Frames(1);
    EXPECT_EQ(Engine.SecondsUntilWork(), none);

    fx.Play();
    Driver.Frames(1);
    EXPECT_EQ(Engine.SecondsUntilWork(), 0.0);
    Driver.Advance(4.0);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_EQ(Engine.SecondsUntilWork(), 0.0) << "still emitting";
    Driver.Advance(1.5);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(Engine.SecondsUntilWork(), none);
    Driver.Frames(1);
    EXPECT_EQ(Engine.SecondsUntilWork(), none);

    fx.Emit(2); // without playing
    Driver.Frames(1);
    EXPECT_EQ(Engine.SecondsUntilWork(), 0.0);
    fx.GetGameObject().SetActive(false);
    Driver.Frames(1);
    EXPECT_EQ(Engine.SecondsUntilWork(), none) << "a hidden system shows nothing";
    EXPECT_EQ(Simulator().RunCount(), 1u);
}

} // namespace
