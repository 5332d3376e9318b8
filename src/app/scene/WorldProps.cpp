#include "app/scene/WorldProps.h"

#include "app/scene/Palette.h"
#include "engine/core/Engine.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "game/content/BuildingSource.h"
#include "game/crew/Prorab.h"
#include "game/crew/WorkerLooks.h"
#include "game/crew/WorkerTemplate.h"
#include "game/effects/BuildingArrival.h"
#include "game/effects/TruckLoad.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace app
{

namespace
{
using engine::PrimitiveShape;

using palette::GatePaint;
using palette::Glass;
using palette::Lamp;
using palette::Rubber;
using palette::Steel;
using palette::Stripe;
using palette::TruckPaint;
constexpr float TruckScale = 0.8f; // a small truck beside small workers
// The top of the bed's floor over the ground, in the truck's own units: TruckPosition.y is this
// times TruckScale.
constexpr float BedFloorHeight = 0.65f;

engine::GameObject& AddPart(engine::GameObject& parent, const std::string& name, PrimitiveShape shape,
                            glm::vec4 color, glm::vec3 position, glm::vec3 scale)
{
    engine::GameObject& part = parent.CreateChild(name);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalScale(scale);
    part.AddComponent<engine::MeshRenderer>(shape, color);
    return part;
}

// The truck's origin is the middle of its bed's floor, where the crew waits and the pieces land (the
// parts hang below it to the ground). It stands across the path, its bed's long side to the gate and
// the cab to the right; built along its own z (cab at -z), then turned. The delivered pieces heap
// up in the bed.
engine::GameObject& AddTruck(engine::Scene& scene)
{
    engine::GameObject& truck = scene.CreateGameObject("Truck");
    truck.GetTransform().SetPosition(TruckPosition);
    truck.GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    truck.GetTransform().SetLocalScale(glm::vec3(TruckScale));
    // Heights below are from the ground up, in the truck's own units.
    const auto at = [](float x, float height, float z) { return glm::vec3(x, height - BedFloorHeight, z); };
    AddPart(truck, "Chassis", PrimitiveShape::Box, Rubber, at(0.0f, 0.4f, -0.8f), {1.8f, 0.3f, 4.8f});
    AddPart(truck, "BedFloor", PrimitiveShape::Box, Steel, at(0.0f, 0.6f, 0.0f), {2.4f, 0.1f, 3.2f});
    AddPart(truck, "SideLeft", PrimitiveShape::Box, TruckPaint, at(-1.15f, 0.95f, 0.0f), {0.1f, 0.6f, 3.2f});
    AddPart(truck, "SideRight", PrimitiveShape::Box, TruckPaint, at(1.15f, 0.95f, 0.0f), {0.1f, 0.6f, 3.2f});
    AddPart(truck, "Tailgate", PrimitiveShape::Box, TruckPaint, at(0.0f, 0.9f, 1.55f), {2.4f, 0.5f, 0.1f});
    AddPart(truck, "Front", PrimitiveShape::Box, TruckPaint, at(0.0f, 1.05f, -1.55f), {2.4f, 0.8f, 0.1f});
    AddPart(truck, "Cab", PrimitiveShape::Box, TruckPaint, at(0.0f, 1.05f, -2.5f), {2.3f, 1.7f, 1.5f});
    AddPart(truck, "Windscreen", PrimitiveShape::Box, Glass, at(0.0f, 1.45f, -3.26f), {1.9f, 0.6f, 0.04f});
    AddPart(truck, "RearWindow", PrimitiveShape::Box, Glass, at(0.0f, 1.5f, -1.74f), {1.7f, 0.45f, 0.04f});
    AddPart(truck, "Bumper", PrimitiveShape::Box, Steel, at(0.0f, 0.3f, -3.3f), {2.4f, 0.18f, 0.12f});
    for (const float x : {-0.8f, 0.8f})
    {
        AddPart(truck, "Headlight", PrimitiveShape::Box, Lamp, at(x, 0.6f, -3.27f), {0.3f, 0.16f, 0.04f});
    }
    const float wheelX = 1.36f; // outside the bed's walls
    for (const float z : {-2.5f, 0.9f})
    {
        for (const float x : {-wheelX, wheelX})
        {
            engine::GameObject& wheel =
                AddPart(truck, "Wheel", PrimitiveShape::Cylinder, Rubber, at(x, 0.3f, z), {0.6f, 0.3f, 0.6f});
            wheel.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
            AddPart(wheel, "Hub", PrimitiveShape::Cylinder, Steel, {0.0f, 0.0f, 0.0f}, {0.5f, 1.05f, 0.5f});
        }
    }
    truck.AddComponent<engine::BlobShadow>(2.3f, 0.25f).FadeHeight = 10.0f; // its origin is up on the bed
    truck.AddComponent<game::TruckLoad>().CreateSlots({2.2f, 3.0f}, 0.0f, 0.42f);
    return truck;
}

// Two striped posts and a bar over the path, the crew's throwing spot.
engine::GameObject& AddGate(engine::Scene& scene)
{
    engine::GameObject& gate = scene.CreateGameObject("Gate");
    gate.GetTransform().SetPosition(game::BuildingSource::GatePosition);
    for (const float x : {-1.4f, 1.4f})
    {
        AddPart(gate, "Post", PrimitiveShape::Box, GatePaint, {x, 1.0f, 0.0f}, {0.22f, 2.0f, 0.22f});
        AddPart(gate, "Stripe", PrimitiveShape::Box, Stripe, {x, 1.2f, 0.0f}, {0.24f, 0.25f, 0.24f});
    }
    AddPart(gate, "Bar", PrimitiveShape::Box, GatePaint, {0.0f, 2.05f, 0.0f}, {3.0f, 0.2f, 0.2f});
    return gate;
}

} // namespace

engine::ParticleSystem& AddEffect(engine::Scene& scene, const char* name, glm::vec3 position, glm::vec4 color)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().LookAt(position + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    engine::ParticleSystem& effect = object.AddComponent<engine::ParticleSystem>();
    effect.RateOverTime = 0.0f;
    effect.UnscaledTime = true;
    effect.SimulationSpace = engine::ParticleSimulationSpace::World;
    effect.StartLifetime = {0.7f, 1.1f};
    effect.StartSpeed = {2.0f, 3.5f};
    effect.StartSize = {0.18f, 0.3f};
    effect.StartColor = color;
    effect.Gravity = {0.0f, -6.0f, 0.0f};
    effect.Shape.Type = engine::ParticleShapeType::Cone;
    effect.Shape.Radius = 0.5f;
    effect.Shape.Angle = 35.0f;
    effect.ColorOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    effect.MaxParticles = 300;
    return effect;
}

void AddGround(engine::Scene& scene)
{
    engine::GameObject& ground = scene.CreateGameObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.2f, 0.0f});
    ground.GetTransform().SetLocalScale({80.0f, 0.1f, 80.0f});
    ground.AddComponent<engine::MeshRenderer>(PrimitiveShape::Box, glm::vec4(0.42f, 0.58f, 0.33f, 1.0f));
}

void AddCrewSite(engine::Scene& scene, engine::Engine& engine)
{
    engine::Scene& templates = engine.Scenes().TemplateScene();
    std::vector<engine::Ref<game::Demontajnik>> prefabs;
    for (const game::WorkerTemplateSettings& look : game::CrewLooks())
    {
        prefabs.emplace_back(&game::BuildWorkerTemplate(templates, look));
    }
    for (const auto& prefab : prefabs)
    {
        prefab->GetTransform().SetPosition(TruckPosition); // clones wait in the truck
    }

    engine::GameObject& truck = AddTruck(scene);
    scene.CreateGameObject("BuildingArrival")
        .AddComponent<game::BuildingArrival>()
        .CreatePuffs(12, 0.8f, 1.1f, 2.2f);
    engine::GameObject& gate = AddGate(scene);
    engine::GameObject& spawn = scene.CreateGameObject("SpawnPoint");
    spawn.GetTransform().SetPosition(SpawnPosition);
    engine::ParticleSystem& money = AddEffect(
        scene, "MoneyGatheringFX", TruckPosition + glm::vec3(0.0f, 0.8f, 0.0f), {1.0f, 0.84f, 0.2f, 1.0f});
    // One coin for every piece paid: big enough that a single one reads as a coin.
    money.StartSize = {0.32f, 0.45f};
    money.StartSpeed = {3.0f, 4.5f};
    engine::ParticleSystem& spawnFX =
        AddEffect(scene, "SpawnFX", SpawnPosition, glm::vec4(0.95f, 0.95f, 0.85f, 0.9f));
    spawnFX.Bursts = {{0.0f, 16}};

    game::Prorab& foreman = scene.CreateGameObject("Prorab").AddComponent<game::Prorab>();
    foreman.SetPrefabs(std::move(prefabs));
    foreman.SetTruck(&truck);
    foreman.SetGate(&gate);
    foreman.SetSpawnPosition(&spawn);
    foreman.SetMoneyGatheringFX(&money);
    foreman.SetSpawnFX(&spawnFX);
}

void AddCamera(engine::Scene& scene)
{
    engine::GameObject& object = scene.CreateGameObject("Main Camera");
    object.GetTransform().SetPosition({2.2f, 14.0f, -15.5f});
    object.GetTransform().LookAt({0.0f, 0.6f, -5.2f});
    object.AddComponent<engine::ui::Camera>().FovY = 46.0f;
}

} // namespace app
