/*
 * Runs a small scene with no window: three hoppers each follow an endless routine while the driver
 * advances the engine, and their trips are added up at the end. They share the engine's random
 * generator and write to the same stream, so their lines come out mixed, in the order the trips
 * finish.
 */
#include "app/HeadlessDemo.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/routine/Waits.h"

#include <array>
#include <cstdio>
#include <string>

namespace app
{

namespace
{
// Walks between two posts, one tween leg at a time, and counts its trips.
class Hopper : public engine::Component
{
public:
    explicit Hopper(std::ostream* out) : m_Out(out) {}
    int Trips = 0;

protected:
    void Start() override { StartRoutine(Walk()); }

private:
    engine::Routine Walk()
    {
        engine::Engine& engine = engine::Engine::Current();
        // Drawn once per hopper, so its pace holds for the whole run. A speed of 2 gives each
        // tween a duration of 2.0 / 2 = 1, a speed of 1 gives 2.
        const float speed = engine.GetRandom().Range(1.0f, 3.0f);
        for (;;)
        {
            const std::array<glm::vec3, 2> there{glm::vec3(2, 1, 0), glm::vec3(4, 0, 0)};
            co_await engine.Tweens().Path(GetGameObject(), there, 2.0f / speed);
            co_await engine::WaitForSeconds(0.25);
            co_await engine.Tweens().Move(GetGameObject(), glm::vec3(0, 0, 0), 2.0f / speed);
            // Counted only after the way back, so a trip cut short by the end of the run is left
            // out.
            ++Trips;
            char line[96];
            std::snprintf(line, sizeof line, "t=%5.2fs  %s finished trip %d\n", engine.GetTime().GameTime(),
                          GetGameObject().Name().c_str(), Trips);
            *m_Out << line;
        }
    }

    std::ostream* m_Out;
};
} // namespace

int RunHeadlessDemo(double seconds, unsigned seed, std::ostream& out)
{
    engine::Engine engine(seed);
    engine::Scene& scene = engine.Scenes().CreateScene("Demo");
    for (int i = 0; i < 3; ++i)
    {
        scene.CreateGameObject("hopper " + std::to_string(i + 1)).AddComponent<Hopper>(&out);
    }
    engine.Scenes().FinishBuilding(scene);

    engine::HeadlessDriver driver(engine);
    // Zero or a negative length falls back to 10 seconds.
    driver.Advance(seconds > 0 ? seconds : 10.0);

    int trips = 0;
    for (const auto& root : scene.Roots())
    {
        // Relies on each root carrying a Hopper, as the loop above ensures; a root of another kind
        // would need a check here.
        trips += root->GetComponent<Hopper>()->Trips;
    }
    out << "demo: " << engine.GetTime().FrameCount() << " frames, " << trips << " trips\n";
    return 0;
}

} // namespace app
