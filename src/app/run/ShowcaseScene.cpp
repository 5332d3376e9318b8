/*
 * Assembles a self-running scene from primitive shapes. BuildShowcaseScene creates the scene, lets
 * each Build function add its own objects, and wakes it all at the end. From then on the movement
 * comes from the BrickCarrier on each figure, whose routine loops over tweens and waits, and from
 * the looping dust particles. The carriers and the crew's starting places share the door position,
 * while the building and truck are placed by their own numbers, so moving either means changing
 * these constants too.
 */
#include "app/run/ShowcaseScene.h"

#include "app/run/ShowcaseHud.h"

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Camera.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace app
{

namespace
{
using engine::PrimitiveShape;

// Half a unit in front of the building's wall: the building stands at z = 5 and its floors are 3
// deep, so the wall is at z = 3.5.
constexpr glm::vec3 BuildingDoor{-2.5f, 0.0f, 3.0f};
// Beside the bed, not behind it: the truck stands at x = 2.6 with a bed 2 wide, so the bed's side
// is at x = 1.6.
constexpr glm::vec3 TruckBack{1.35f, 0.0f, -2.0f};

// Position and scale are relative to the parent, so a whole building, truck or figure moves with
// its root. The part is returned for callers that still have to turn or hide it.
engine::GameObject& AddPart(engine::GameObject& parent, const std::string& name, PrimitiveShape shape,
                            glm::vec4 color, glm::vec3 position, glm::vec3 scale)
{
    engine::GameObject& part = parent.CreateChild(name);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalScale(scale);
    part.AddComponent<engine::MeshRenderer>(shape, color);
    return part;
}

// Walks between the building and the truck, a brick in its hands on the way
// to the truck, at its own pace.
class BrickCarrier : public engine::Component
{
public:
    BrickCarrier(float speed, float startDelay) : m_Speed(speed), m_StartDelay(startDelay) {}

protected:
    void Start() override { StartRoutine(Carry()); }

private:
    // Never finishes by itself: each round is one loaded walk, a pause, one empty walk and another
    // pause. Every co_await hands control back to the engine until the wait or tween is done.
    engine::Routine Carry()
    {
        engine::Engine& engine = engine::Engine::Current();
        // Found by name, so it must match the part made in BuildCrew. Without such a child the
        // figure still walks, empty-handed.
        engine::Transform* brick = GetTransform().Find("Brick");
        co_await engine::WaitForSeconds(m_StartDelay);
        for (;;)
        {
            // Two statements: a call's arguments come in any order the compiler likes.
            const float x = engine.GetRandom().Range(-0.6f, 0.6f);
            const float z = engine.GetRandom().Range(-0.4f, 0.4f);
            // The same offset shifts both ends, so the way there and the way back run along one
            // line. A new one is drawn each round, which keeps the figures from all treading the
            // same path.
            const glm::vec3 offset(x, 0.0f, z);
            const glm::vec3 from = BuildingDoor + offset;
            const glm::vec3 to = TruckBack + offset;
            if (brick != nullptr)
            {
                brick->GetGameObject().SetActive(true);
            }
            co_await Walk(from, to);
            if (brick != nullptr)
            {
                brick->GetGameObject().SetActive(false);
            }
            co_await engine::WaitForSeconds(0.3);
            co_await Walk(to, from);
            co_await engine::WaitForSeconds(0.5);
        }
    }

    // Turns the figure at once, then returns the tween for Carry to await. The path is given no
    // starting point, only the middle and the end; `from` serves to work out the middle and the
    // duration.
    engine::Tween Walk(glm::vec3 from, glm::vec3 to)
    {
        engine::Transform& transform = GetTransform();
        transform.LookAt(to);
        // A little hop on the way, like a step.
        const glm::vec3 middle = (from + to) * 0.5f + glm::vec3(0.0f, 0.15f, 0.0f);
        const std::array<glm::vec3, 2> points{middle, to};
        // Speed is in units a second and must not be zero. Door to truck is about 6.3 units, so a
        // walk takes about 5.3 seconds at speed 1.2 and 3.2 at speed 2. The small rise of the hop
        // is not counted.
        const float duration = glm::length(to - from) / m_Speed;
        return engine::Engine::Current()
            .Tweens()
            .Path(GetGameObject(), points, duration)
            .SetEase(engine::Ease::Linear);
    }

    float m_Speed;
    float m_StartDelay;
};

// The ground's top lies at y = 0 (centre -0.05, height 0.1), the level the figures walk on. The
// road's top is 0.01 higher, so the two surfaces do not fight over the same depth.
void BuildGround(engine::Scene& scene)
{
    engine::GameObject& ground = scene.CreateGameObject("Ground");
    ground.GetTransform().SetLocalPosition({0.0f, -0.05f, 0.0f});
    ground.GetTransform().SetLocalScale({14.0f, 0.1f, 20.0f});
    ground.AddComponent<engine::MeshRenderer>(PrimitiveShape::Box, glm::vec4(0.45f, 0.62f, 0.32f, 1.0f));

    engine::GameObject& road = scene.CreateGameObject("Road");
    road.GetTransform().SetLocalPosition({2.6f, 0.005f, 0.0f});
    road.GetTransform().SetLocalScale({2.8f, 0.01f, 20.0f});
    road.AddComponent<engine::MeshRenderer>(PrimitiveShape::Box, glm::vec4(0.36f, 0.36f, 0.38f, 1.0f));
}

void BuildBuilding(engine::Scene& scene)
{
    engine::GameObject& building = scene.CreateGameObject("Building");
    building.GetTransform().SetLocalPosition({-2.5f, 0.0f, 5.0f});
    const glm::vec4 wall(0.80f, 0.55f, 0.42f, 1.0f);
    const glm::vec4 trim(0.92f, 0.88f, 0.80f, 1.0f);
    const glm::vec4 window(0.30f, 0.45f, 0.62f, 1.0f);
    for (int floor = 0; floor < 4; ++floor)
    {
        // Floors are centred 1.2 apart but only 1.1 high; the ledge, 0.58 above each centre,
        // covers most of the gap between them.
        const float y = 0.6f + floor * 1.2f;
        AddPart(building, "Floor" + std::to_string(floor), PrimitiveShape::Box, wall, {0.0f, y, 0.0f},
                {3.6f, 1.1f, 3.0f});
        AddPart(building, "Ledge" + std::to_string(floor), PrimitiveShape::Box, trim, {0.0f, y + 0.58f, 0.0f},
                {3.8f, 0.08f, 3.2f});
        for (int column = 0; column < 3; ++column)
        {
            // Columns stand at x = -1.1, 0 and 1.1. The wall's face is at z = -1.5, so the pane
            // sticks out by 0.03 on the side facing the camera.
            AddPart(building, "Window", PrimitiveShape::Box, window, {-1.1f + column * 1.1f, y, -1.51f},
                    {0.6f, 0.6f, 0.04f});
        }
    }
    AddPart(building, "Tank", PrimitiveShape::Cylinder, trim, {1.0f, 5.4f, 0.6f}, {0.8f, 0.8f, 0.8f});
}

void BuildTruck(engine::Scene& scene)
{
    engine::GameObject& truck = scene.CreateGameObject("Truck");
    truck.GetTransform().SetLocalPosition({2.6f, 0.0f, -3.0f});
    const glm::vec4 body(0.95f, 0.72f, 0.15f, 1.0f);
    const glm::vec4 dark(0.15f, 0.15f, 0.17f, 1.0f);
    AddPart(truck, "Cab", PrimitiveShape::Box, body, {0.0f, 1.0f, -1.6f}, {1.8f, 1.4f, 1.2f});
    AddPart(truck, "Glass", PrimitiveShape::Box, glm::vec4(0.55f, 0.75f, 0.9f, 1.0f), {0.0f, 1.3f, -2.21f},
            {1.5f, 0.5f, 0.04f});
    AddPart(truck, "Bed", PrimitiveShape::Box, glm::vec4(0.55f, 0.55f, 0.58f, 1.0f), {0.0f, 0.75f, 0.7f},
            {2.0f, 0.9f, 3.0f});
    // Even numbers go left and odd ones right; the first two are the front pair by the cab, the
    // last two are under the bed.
    for (int i = 0; i < 4; ++i)
    {
        engine::GameObject& wheel =
            AddPart(truck, "Wheel", PrimitiveShape::Cylinder, dark,
                    {i % 2 == 0 ? -0.95f : 0.95f, 0.35f, i < 2 ? -1.5f : 1.2f}, {0.7f, 0.3f, 0.7f});
        // The cylinder's short side is its y axis, so a quarter turn about z lays it along x, like
        // an axle.
        wheel.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void BuildCrew(engine::Scene& scene, engine::Engine& engine)
{
    const std::array<glm::vec4, 3> shirts{glm::vec4(0.85f, 0.25f, 0.2f, 1.0f),
                                          glm::vec4(0.2f, 0.45f, 0.85f, 1.0f),
                                          glm::vec4(0.95f, 0.55f, 0.1f, 1.0f)};
    const glm::vec4 skin(0.96f, 0.80f, 0.65f, 1.0f);
    const glm::vec4 helmet(1.0f, 0.85f, 0.1f, 1.0f);
    const glm::vec4 trousers(0.2f, 0.22f, 0.3f, 1.0f);
    for (int i = 0; i < 6; ++i)
    {
        engine::GameObject& figure = scene.CreateGameObject("Worker " + std::to_string(i + 1));
        // The six start in a row across the door, from x = -3.1 to x = -1.85.
        figure.GetTransform().SetLocalPosition(BuildingDoor + glm::vec3(-0.6f + 0.25f * i, 0.0f, 0.0f));
        AddPart(figure, "Legs", PrimitiveShape::Box, trousers, {0.0f, 0.25f, 0.0f}, {0.3f, 0.5f, 0.2f});
        // Three shirts for six figures: the fourth starts again with the first colour.
        AddPart(figure, "Body", PrimitiveShape::Box, shirts[i % shirts.size()], {0.0f, 0.72f, 0.0f},
                {0.4f, 0.45f, 0.25f});
        AddPart(figure, "Head", PrimitiveShape::Sphere, skin, {0.0f, 1.1f, 0.0f}, {0.28f, 0.28f, 0.28f});
        AddPart(figure, "Helmet", PrimitiveShape::Cylinder, helmet, {0.0f, 1.24f, 0.0f}, {0.3f, 0.08f, 0.3f});
        engine::GameObject& brick =
            AddPart(figure, "Brick", PrimitiveShape::Box, glm::vec4(0.7f, 0.3f, 0.2f, 1.0f),
                    {0.0f, 0.75f, 0.25f}, {0.3f, 0.18f, 0.18f});
        // Hidden until the carrier's start delay has passed and its first loaded walk begins.
        brick.SetActive(false);
        // Delays run from 0 to 2 seconds in steps of 0.4, so the crew sets off one after another,
        // and differing speeds keep them out of step.
        figure.AddComponent<BrickCarrier>(engine.GetRandom().Range(1.2f, 2.0f), 0.4f * i);
    }
}
// Dust rising where the building crumbles.
void BuildDust(engine::Scene& scene)
{
    engine::GameObject& dust = scene.CreateGameObject("Dust");
    dust.GetTransform().SetLocalPosition({-2.5f, 4.9f, 5.0f});
    // Turns the emitter to face straight up. The up vector has to be z here, because y would lie
    // along the facing direction. The position must be set first, since the target is worked out
    // from it.
    dust.GetTransform().LookAt(dust.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f),
                               glm::vec3(0.0f, 0.0f, 1.0f));
    engine::ParticleSystem& particles = dust.AddComponent<engine::ParticleSystem>();
    particles.Looping = true;
    particles.PlayOnAwake = true;
    particles.RateOverTime = 12.0f;
    particles.StartLifetime = {1.5f, 2.5f};
    particles.StartSpeed = {0.4f, 0.9f};
    particles.StartSize = {0.3f, 0.6f};
    particles.StartColor = {0.85f, 0.80f, 0.72f, 0.8f};
    particles.Shape.Type = engine::ParticleShapeType::Cone;
    particles.Shape.Radius = 1.4f;
    particles.Shape.Angle = 30.0f;
    particles.SimulationSpace = engine::ParticleSimulationSpace::World;
    particles.SizeOverLifetime = {0.6f, 1.6f};
    particles.ColorOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    // Well above what is needed: 12 a second living at most 2.5 seconds makes about 30 at once.
    particles.MaxParticles = 100;
}

// Behind the truck and above, looking along +z over the site; framed for portrait.
void BuildCamera(engine::Scene& scene)
{
    engine::GameObject& object = scene.CreateGameObject("Main Camera");
    object.GetTransform().SetPosition({0.0f, 13.0f, -15.0f});
    // Looks down at about 38 degrees: 12.5 lower over 16 units forward.
    object.GetTransform().LookAt({0.0f, 0.5f, 1.0f});
    object.AddComponent<engine::ui::Camera>().FovY = 50.0f;
}
} // namespace

engine::Scene& BuildShowcaseScene(engine::Engine& engine)
{
    engine::Scene& scene = engine.Scenes().CreateScene("Showcase");
    BuildGround(scene);
    BuildBuilding(scene);
    BuildTruck(scene);
    BuildCrew(scene, engine);
    BuildDust(scene);
    BuildCamera(scene);
    BuildShowcaseHud(scene);
    // Comes last, so that when the components start, the brick, image and text they look up are
    // already in place.
    engine.Scenes().FinishBuilding(scene);
    return scene;
}

} // namespace app
