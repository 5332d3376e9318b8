#include "game/crew/WorkerTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/crew/WorkerAnimation.h"

namespace game
{

namespace
{

const glm::vec4 SkinColor{0.93f, 0.76f, 0.62f, 1.0f};
const glm::vec4 TrailColor{0.6f, 0.9f, 1.0f, 0.6f};

void AddBox(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color)
{
    engine::GameObject& box = parent.CreateChild(name);
    box.GetTransform().SetLocalPosition(position);
    box.GetTransform().SetLocalScale(size);
    box.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, color);
}

// A limb: a pivot at the joint the clips turn, with its box hanging below.
void AddLimb(engine::GameObject& model, const char* name, glm::vec3 joint, glm::vec3 size, glm::vec4 color)
{
    engine::GameObject& pivot = model.CreateChild(name);
    pivot.GetTransform().SetLocalPosition(joint);
    AddBox(pivot, "Box", {0.0f, -size.y * 0.5f, 0.0f}, size, color);
}

// A short burst around the worker. It rests inactive until the worker plays it.
engine::ParticleSystem& AddBurst(engine::GameObject& root, const char* name, glm::vec4 color)
{
    engine::GameObject& object = root.CreateChild(name);
    object.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& burst = object.AddComponent<engine::ParticleSystem>();
    burst.Duration = 0.5f;
    burst.RateOverTime = 0.0f;
    burst.Bursts = {{0.0f, 16}};
    burst.StartLifetime = {0.5f, 0.9f};
    burst.StartSpeed = {1.0f, 2.0f};
    burst.StartSize = {0.06f, 0.12f};
    burst.StartColor = color;
    burst.Gravity = {0.0f, -1.5f, 0.0f};
    burst.Shape.Type = engine::ParticleShapeType::Sphere;
    burst.Shape.Radius = 0.3f;
    burst.SizeOverLifetime = {1.0f, 0.0f};
    burst.MaxParticles = 32;
    object.SetActive(false);
    return burst;
}

} // namespace

WorkerParts BuildWorkerParts(engine::Scene& scene, const WorkerTemplateSettings& settings)
{
    engine::GameObject& root = scene.CreateGameObject(settings.Name);

    // The model's first children are the limbs, in WorkerAnimation::Limb order.
    engine::GameObject& model = root.CreateChild("Model");
    AddLimb(model, "LegL", {-0.09f, 0.4f, 0.0f}, {0.13f, 0.4f, 0.14f}, settings.TrousersColor);
    AddLimb(model, "LegR", {0.09f, 0.4f, 0.0f}, {0.13f, 0.4f, 0.14f}, settings.TrousersColor);
    AddLimb(model, "ArmL", {-0.24f, 0.76f, 0.0f}, {0.1f, 0.34f, 0.1f}, settings.ShirtColor);
    AddLimb(model, "ArmR", {0.24f, 0.76f, 0.0f}, {0.1f, 0.34f, 0.1f}, settings.ShirtColor);
    AddBox(model, "Body", {0.0f, 0.6f, 0.0f}, {0.36f, 0.4f, 0.2f}, settings.ShirtColor);
    AddBox(model, "Head", {0.0f, 0.92f, 0.0f}, {0.2f, 0.2f, 0.2f}, SkinColor);
    AddBox(model, "Helmet", settings.HelmetPosition, settings.HelmetSize, settings.HelmetColor);
    auto& animator = model.AddComponent<engine::Animator>(WorkerAnimation::Controller());

    engine::GameObject& hands = root.CreateChild("Hands");
    hands.GetTransform().SetLocalPosition(settings.HandsOffset);

    auto& speedUp = AddBurst(root, "SpeedUpFX", {0.3f, 0.8f, 1.0f, 1.0f});
    auto& strengthUp = AddBurst(root, "StrengthUpFX", {1.0f, 0.35f, 0.2f, 1.0f});

    engine::GameObject& trail = root.CreateChild("DoubleSpeedTrail");
    AddBox(trail, "StreakL", {-0.09f, 0.08f, -0.45f}, {0.05f, 0.05f, 0.6f}, TrailColor);
    AddBox(trail, "StreakR", {0.09f, 0.08f, -0.45f}, {0.05f, 0.05f, 0.6f}, TrailColor);
    trail.SetActive(false);

    return {root, animator, hands, speedUp, strengthUp, trail};
}

void SetUpWorker(Demontajnik& worker, const WorkerParts& parts, const WorkerTemplateSettings& settings)
{
    worker.SetHands(&parts.Hands);
    worker.SetAnimator(&parts.Animator);
    worker.SetSpeedUpFX(&parts.SpeedUpFX);
    worker.SetStrengthUpFX(&parts.StrengthUpFX);
    worker.SetDoubleSpeedTrail(&parts.DoubleSpeedTrail);
    worker.SetSpeedModifier(settings.SpeedModifier);
}

} // namespace game
