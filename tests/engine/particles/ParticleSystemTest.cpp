/*
 * Drives particle systems through a headless engine and checks what they hold after a known
 * stretch of time. A typical test adds an emitter to an object, sets its fields, finishes building
 * the scene, then emits or plays and moves the clock with the driver before it reads the
 * particles. Expected counts follow from lifetimes, bursts, rates and the cap, so they can be
 * worked out by hand. Motion and curves are applied while the engine is presenting; otherwise
 * particles only age. Ordinary emission draws from the engine's random generator, which lets a
 * test replay an emission or compare two runs.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

using engine::ParticleSystem;

// Members are built in the order they are declared: the driver and the scene both need the engine,
// so it has to stay first.
struct ParticleSystemTest : ::testing::Test
{
    engine::Engine Engine;
    engine::HeadlessDriver Driver{Engine};
    engine::Scene& Scene = Engine.Scenes().CreateScene("Main");

    // With a rate of 0 the emitter makes nothing by itself: particles come only from Emit or from
    // bursts, so counts are exact. Tests set further fields between this call and Wake.
    ParticleSystem& Make(const char* name = "FX")
    {
        ParticleSystem& fx = Scene.CreateGameObject(name).AddComponent<ParticleSystem>();
        fx.RateOverTime = 0.0f;
        fx.StartLifetime = 1.0f;
        return fx;
    }
    void Wake() { Engine.Scenes().FinishBuilding(Scene); }
};

TEST_F(ParticleSystemTest, EmitCountsUpToTheCapAndParticlesDieAtTheirLifetime)
{
    ParticleSystem& fx = Make();
    fx.MaxParticles = 50;
    // Lifetimes fall between 0.5 and 1 second: at 0.45 all 50 are still alive, and at 0.45 + 0.6 =
    // 1.05 none can be.
    fx.StartLifetime = {0.5f, 1.0f};
    Wake();

    fx.Emit(6);
    EXPECT_EQ(fx.ParticleCount(), 6u) << "at once, without playing";
    EXPECT_TRUE(fx.IsPlaying());
    // 6 + 100 would be 106; the cap cuts it to 50.
    fx.Emit(100);
    EXPECT_EQ(fx.ParticleCount(), 50u);

    Driver.Advance(0.45);
    EXPECT_EQ(fx.ParticleCount(), 50u);
    Driver.Advance(0.6);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayFiresBurstsAndEmitsAtItsRateForItsDuration)
{
    ParticleSystem& fx = Make();
    fx.Bursts = {{0.0f, 12}, {0.5f, 3}};
    // Outlasts the first run, so no death hides a burst: 12 at the start, then 12 + 3 = 15 once
    // 0.5 seconds have passed.
    fx.StartLifetime = 10.0f;
    fx.Duration = 1.0f;
    Wake();
    Driver.Frames(2);
    EXPECT_EQ(fx.ParticleCount(), 0u) << "nothing before Play";

    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    Driver.Frames(1);
    EXPECT_EQ(fx.ParticleCount(), 12u);
    Driver.Advance(0.6);
    EXPECT_EQ(fx.ParticleCount(), 15u);
    // Reaches about 1.6 seconds, past the duration of 1; a second round would have shown at least
    // 12 more.
    Driver.Advance(1.0);
    EXPECT_EQ(fx.ParticleCount(), 15u) << "a run that does not loop fires its bursts once";
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_TRUE(fx.IsPlaying()) << "its particles are still alive";

    // With both arguments true the live particles go at once, unlike the plain Stop further down.
    fx.Stop(true, true);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());

    fx.Bursts.clear();
    fx.RateOverTime = 30.0f;
    // The 2 seconds below are twice the duration, so without looping the emission would end
    // halfway.
    fx.Looping = true;
    fx.Play();
    Driver.Advance(2.0);
    // 30 a second for 2 seconds is 60; one either way allows for how the rate falls on frames.
    EXPECT_NEAR(static_cast<double>(fx.ParticleCount()), 60.0, 1.0);
    fx.Stop();
    const std::size_t stopped = fx.ParticleCount();
    // Half a second more of emission would have added 15.
    Driver.Advance(0.5);
    EXPECT_EQ(fx.ParticleCount(), stopped) << "Stop ends emission, not the live particles";
}

TEST_F(ParticleSystemTest, PlayWithChildrenReachesChildEmitters)
{
    ParticleSystem& parent = Make("Parent");
    ParticleSystem& child = parent.GetGameObject().CreateChild("Child").AddComponent<ParticleSystem>();
    parent.Bursts = child.Bursts = {{0.0f, 4}};
    // The child does not come from Make, so its rate has to be set to 0 here for its count to be
    // exact.
    parent.RateOverTime = child.RateOverTime = 0.0f;
    Wake();

    parent.Play(false);
    Driver.Frames(1);
    EXPECT_EQ(parent.ParticleCount(), 4u);
    EXPECT_EQ(child.ParticleCount(), 0u);

    // Without an argument Play reaches the child too. The parent's burst fires again while its
    // first 4 particles still live, hence 4 + 4 = 8.
    parent.Play();
    Driver.Frames(1);
    EXPECT_EQ(parent.ParticleCount(), 8u);
    EXPECT_EQ(child.ParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, GravityAndOverLifetimeCurvesShapeEachParticle)
{
    ParticleSystem& fx = Make();
    fx.StartSpeed = 0.0f;
    fx.StartSize = 2.0f;
    fx.StartLifetime = 2.0f;
    fx.StartColor = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
    fx.Gravity = glm::vec3(0.0f, -10.0f, 0.0f);
    fx.SizeOverLifetime = engine::LinearGradient<float>(1.0f, 0.0f);
    fx.ColorOverLifetime = engine::LinearGradient<glm::vec4>(
        glm::vec4(1.0f), 0.25f, glm::vec4(1.0f, 1.0f, 1.0f, 0.2f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    Wake();
    // Must come before the time advances: without presenting, position, velocity, size and colour
    // would keep their values from birth.
    Engine.SetPresenting(true); // a renderer reads the particles
    fx.Emit(1);
    Driver.Advance(1.0);
    ASSERT_EQ(fx.ParticleCount(), 1u);
    const engine::Particle& p = fx.Particles()[0];
    EXPECT_NEAR(p.Age, 1.0f, 1e-4f);
    EXPECT_NEAR(p.Velocity.y, -10.0f, 1e-3f);
    // A smooth fall gives 0.5 * 10 * 1 = 5 units; the looser bound leaves room for stepping frame
    // by frame.
    EXPECT_LT(p.Position.y, -4.5f);
    EXPECT_NEAR(p.Size, 1.0f, 1e-3f) << "half-way from 2 to 0";
    // Age 1 of 2 is 0.5 of the life, and (0.5 - 0.25) / (1 - 0.25) is one third, so alpha is 0.2 *
    // 2/3, about 0.133.
    EXPECT_NEAR(p.Color.w, 0.2f * 2.0f / 3.0f, 1e-3f)
        << "a third of the way from 0.2 to 0 after the middle key";
    // The curve's green stays 1 and multiplies the start colour, so 0.5 is kept.
    EXPECT_FLOAT_EQ(p.Color.y, 0.5f);
}

// Unseen, particles age and die on time (their count decides later
// emissions) but are not moved or recoloured.
TEST_F(ParticleSystemTest, WithNoRendererParticlesOnlyAge)
{
    ParticleSystem& fx = Make();
    fx.StartSpeed = 3.0f;
    fx.StartLifetime = {0.5f, 2.0f};
    fx.Gravity = glm::vec3(0.0f, -10.0f, 0.0f);
    fx.SizeOverLifetime = engine::LinearGradient<float>(1.0f, 0.0f);
    fx.MaxParticles = 10;
    Wake();
    fx.Emit(10);
    // A copy, since the span shows the live pool, which changes as time advances.
    const std::vector<engine::Particle> born(fx.Particles().begin(), fx.Particles().end());
    Driver.Advance(0.4);
    // The shortest lifetime is 0.5, so nobody has died by 0.4 and index i still means the same
    // particle as in the copy.
    ASSERT_EQ(fx.ParticleCount(), born.size());
    for (std::size_t i = 0; i < born.size(); ++i)
    {
        const engine::Particle& p = fx.Particles()[i];
        EXPECT_NEAR(p.Age, 0.4f, 1e-4f);
        EXPECT_EQ(p.Position, born[i].Position);
        EXPECT_EQ(p.Velocity, born[i].Velocity);
        EXPECT_EQ(p.Size, born[i].Size);
    }
    // Predicts the survivors from the lifetimes drawn at birth, which ties the count to age alone.
    const auto alive = [&](float at)
    {
        return std::count_if(born.begin(), born.end(),
                             [at](const engine::Particle& p) { return p.Lifetime > at; });
    };
    Driver.Advance(0.6);
    EXPECT_EQ(fx.ParticleCount(), static_cast<std::size_t>(alive(1.0f)));
    // The cap equals the burst size: with 4 survivors, for example, only 6 of these 10 fit.
    fx.Emit(10);
    EXPECT_EQ(fx.ParticleCount(), 10u) << "the dead made room, as seen or not";
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereTheyWereEmittedLocalOnesFollow)
{
    ParticleSystem& world = Make("World");
    world.SimulationSpace = engine::ParticleSimulationSpace::World;
    ParticleSystem& local = Make("Local");
    for (ParticleSystem* fx : {&world, &local})
    {
        fx->Shape.Type = engine::ParticleShapeType::Sphere;
        // A sphere of radius 0 puts each particle exactly on the emitter, so positions can be
        // compared without a tolerance.
        fx->Shape.Radius = 0.0f;
        fx->StartSpeed = 0.0f;
        fx->GetGameObject().GetTransform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    }
    Wake();
    world.Emit(1);
    local.Emit(1);
    EXPECT_EQ(world.Particles()[0].Position, glm::vec3(5.0f, 0.0f, 0.0f));
    // Local particles are stored relative to the emitter, so its offset of 5 does not show in
    // them.
    EXPECT_EQ(local.Particles()[0].Position, glm::vec3(0.0f));

    world.GetGameObject().GetTransform().SetPosition(glm::vec3(0.0f));
    Driver.Frames(1);
    EXPECT_EQ(world.Particles()[0].Position, glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST(ParticleSystemReplay, SteadyStateReusesThePoolAndIsDeterministic)
{
    auto run = []
    {
        // Each run gets a new engine with the same seed; a shared one would start the second run
        // from a moved random state.
        engine::Engine engine(42);
        engine::HeadlessDriver driver(engine);
        auto& scene = engine.Scenes().CreateScene("Main");
        ParticleSystem& fx = scene.CreateGameObject("FX").AddComponent<ParticleSystem>();
        fx.Looping = true;
        // At most about 100 * 0.6 = 60 live at once, just under the cap of 64.
        fx.RateOverTime = 100.0f;
        fx.StartLifetime = {0.2f, 0.6f};
        fx.MaxParticles = 64;
        fx.PlayOnAwake = true;
        engine.Scenes().FinishBuilding(scene);
        // Longer than the longest lifetime, so births and deaths are in balance before the pool's
        // address is noted.
        driver.Advance(1.0);
        const engine::Particle* pool = fx.Particles().data();
        driver.Advance(3.0);
        EXPECT_EQ(fx.Particles().data(), pool) << "no reallocation once the pool exists";
        EXPECT_LE(fx.ParticleCount(), 64u);
        return std::vector<engine::Particle>(fx.Particles().begin(), fx.Particles().end());
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Two empty runs would agree without proving anything.
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].Position, second[i].Position);
    }
}

TEST_F(ParticleSystemTest, UiEmittersStayInTheCanvasPlane)
{
    ParticleSystem& fx = Make();
    fx.UI = true;
    fx.StartSpeed = 300.0f; // pixels a second
    Wake();
    for (auto type :
         {engine::ParticleShapeType::Sphere, engine::ParticleShapeType::Cone, engine::ParticleShapeType::Box})
    {
        // The shape is read at emission, so each round of 20 comes from another shape.
        fx.Shape.Type = type;
        fx.Emit(20);
    }
    Driver.Frames(10);
    for (const engine::Particle& p : fx.Particles())
    {
        EXPECT_EQ(p.Position.z, 0.0f);
        EXPECT_EQ(p.Velocity.z, 0.0f);
    }
}

TEST_F(ParticleSystemTest, BoxEmitterTakesItsCoordinatesInXYZOrderOfTheDraws)
{
    ParticleSystem& fx = Make();
    fx.Shape.Type = engine::ParticleShapeType::Box;
    fx.Shape.BoxSize = glm::vec3(2.0f, 4.0f, 8.0f);
    Wake();
    // Drawing from the copy leaves the engine's generator where it was, so the emission sees the
    // same values.
    engine::Random replay = Engine.GetRandom(); // the state the emission starts from
    fx.Emit(1);
    // Separate statements fix the order of the draws; as arguments of one constructor call their
    // order would be unspecified. A y draw of 0.25, for example, gives 0.25 * 4 = 1.
    const float x = replay.Range(-0.5f, 0.5f) * 2.0f;
    const float y = replay.Range(-0.5f, 0.5f) * 4.0f;
    const float z = replay.Range(-0.5f, 0.5f) * 8.0f;
    ASSERT_EQ(fx.ParticleCount(), 1u);
    EXPECT_EQ(fx.Particles()[0].Position, glm::vec3(x, y, z));
}

} // namespace

// A decorative system draws from its own source: the engine's next random
// value is the same whether it emitted or not; an ordinary one moves it.
TEST_F(ParticleSystemTest, ADressingSystemLeavesTheEnginesRandomDrawsAlone)
{
    ParticleSystem& confetti = Make("Confetti");
    confetti.Dressing = true;
    ParticleSystem& sparks = Make("Sparks");
    for (ParticleSystem* fx : {&confetti, &sparks})
    {
        // A range makes the speed of each particle depend on a random draw.
        fx->StartSpeed = {1.0f, 5.0f};
    }
    Wake();
    engine::Random untouched = Engine.GetRandom(); // a copy of its state
    confetti.Emit(10);
    // Each side draws one value, so the two generators are still in step for the comparison after
    // the sparks.
    EXPECT_EQ(Engine.GetRandom().Value(), untouched.Value()) << "the confetti drew nothing";
    sparks.Emit(10);
    EXPECT_NE(Engine.GetRandom().Value(), untouched.Value());
}
