/*
 * Builds a box-figure worker as a tree of scene objects and connects it to its behaviour.
 * BuildWorkerParts creates the root, the posed model under a stance object, the hands, two effects
 * and a speed trail, and returns references to the parts the behaviour needs. SetUpWorker then
 * hands those to a Demontajnik, so it must run second and with the same settings. Dimensions are
 * in the figure's own units, with the feet at y = 0; the root's scale sizes the whole.
 */
#include "game/crew/WorkerTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/crew/WaitingStance.h"
#include "game/crew/WorkerAnimation.h"

namespace game
{

namespace
{

using engine::PrimitiveShape;

constexpr glm::vec4 SkinColor{0.93f, 0.76f, 0.62f, 1.0f};
constexpr glm::vec4 TrailColor{0.6f, 0.9f, 1.0f, 0.6f};
constexpr glm::vec4 EyeColor{0.12f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 ShirtFrontColor{0.97f, 0.97f, 0.95f, 1.0f};
constexpr glm::vec4 LampColor{1.0f, 0.97f, 0.7f, 1.0f};
constexpr glm::vec4 LensColor{0.05f, 0.05f, 0.07f, 1.0f};

// The head's box: its top and its face (the figure looks along +z).
constexpr float HeadTop = 1.02f;
// Half of the head box's 0.2 depth; HeadTop is likewise its centre 0.92 plus 0.1. Both must follow
// any change to the "Head" box, or hats, eyes and glasses will float or sink.
constexpr float Face = 0.1f;

// The size becomes the part's own scale, which anything parented to it would inherit, so parts are
// hung from unscaled objects.
void AddShape(engine::GameObject& parent, const char* name, PrimitiveShape shape, glm::vec3 position,
              glm::vec3 size, glm::vec4 color)
{
    engine::GameObject& part = parent.CreateChild(name);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalScale(size);
    part.AddComponent<engine::MeshRenderer>(shape, color);
}

void AddBox(engine::GameObject& parent, const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color)
{
    AddShape(parent, name, PrimitiveShape::Box, position, size, color);
}

// A limb: a pivot at the joint the clips turn, with its box hanging below.
// (Every part is an object of every worker: a crowd of a thousand pays for
// each one, so the figure keeps to the parts that make its look.)
void AddLimb(engine::GameObject& model, const char* name, glm::vec3 joint, glm::vec3 size, glm::vec4 color)
{
    engine::GameObject& pivot = model.CreateChild(name);
    pivot.GetTransform().SetLocalPosition(joint);
    // Lowered by half its length, so the box's top meets the joint and a turn of the pivot swings
    // the limb from there. A leg 0.4 long with its joint at 0.4 is centred at 0.2 and reaches down
    // to 0.
    AddBox(pivot, "Box", {0.0f, -size.y * 0.5f, 0.0f}, size, color);
}

void AddHat(engine::GameObject& model, const WorkerTemplateSettings& look)
{
    // Positions from the top of the head.
    const auto part =
        [&model](const char* name, PrimitiveShape shape, glm::vec3 position, glm::vec3 size, glm::vec4 color)
    { AddShape(model, name, shape, position + glm::vec3(0.0f, HeadTop, 0.0f), size, color); };
    // A new WorkerHat value needs its own case here; without one the figure is left bareheaded.
    switch (look.Hat)
    {
    case WorkerHat::HardHat:
        part("Dome", PrimitiveShape::Sphere, {0.0f, 0.0f, 0.0f}, {0.25f, 0.17f, 0.27f}, look.HatColor);
        part("Brim", PrimitiveShape::Cylinder, {0.0f, -0.005f, 0.01f}, {0.32f, 0.02f, 0.34f}, look.HatColor);
        break;
    case WorkerHat::Cap:
        part("Crown", PrimitiveShape::Box, {0.0f, 0.03f, -0.005f}, {0.22f, 0.07f, 0.22f}, look.HatColor);
        part("Visor", PrimitiveShape::Box, {0.0f, 0.005f, 0.15f}, {0.19f, 0.02f, 0.12f}, look.HatColor);
        break;
    case WorkerHat::Beanie:
        part("Dome", PrimitiveShape::Sphere, {0.0f, 0.005f, 0.0f}, {0.23f, 0.18f, 0.23f}, look.HatColor);
        part("Bobble", PrimitiveShape::Sphere, {0.0f, 0.1f, 0.0f}, {0.07f, 0.07f, 0.07f}, look.TrimColor);
        break;
    case WorkerHat::TopHat:
        part("Brim", PrimitiveShape::Cylinder, {0.0f, 0.01f, 0.0f}, {0.3f, 0.02f, 0.3f}, look.HatColor);
        part("Crown", PrimitiveShape::Cylinder, {0.0f, 0.13f, 0.0f}, {0.19f, 0.24f, 0.19f}, look.HatColor);
        // Slightly wider than the crown (0.2 against 0.19), so the band shows around it instead of
        // being hidden inside.
        part("Band", PrimitiveShape::Cylinder, {0.0f, 0.05f, 0.0f}, {0.2f, 0.05f, 0.2f}, look.TrimColor);
        break;
    }
    if (look.Headlamp)
    {
        // Placed from the head and not from the hat, so its position is the same with whichever
        // hat is worn: 0.03 ahead of the face.
        part("Lamp", PrimitiveShape::Sphere, {0.0f, 0.03f, 0.13f}, {0.07f, 0.07f, 0.05f}, LampColor);
    }
}

// Eyes (or sunglasses), the vest's stripes or the suit's front.
void AddDetails(engine::GameObject& model, const WorkerTemplateSettings& look)
{
    if (look.Sunglasses)
    {
        AddBox(model, "Sunglasses", {0.0f, 0.945f, Face + 0.005f}, {0.19f, 0.05f, 0.02f}, LensColor);
    }
    else
    {
        // Eyes reach from z = 0.098 to 0.108: sunk a little into the face at 0.1 and standing out
        // by 0.008, so the two surfaces do not coincide and flicker.
        AddBox(model, "EyeL", {-0.05f, 0.94f, Face + 0.003f}, {0.035f, 0.045f, 0.01f}, EyeColor);
        AddBox(model, "EyeR", {0.05f, 0.94f, Face + 0.003f}, {0.035f, 0.045f, 0.01f}, EyeColor);
    }
    if (look.VestStripes)
    {
        for (const float y : {0.53f, 0.67f})
        {
            // Each stripe is a band right through the body, 0.01 wider and deeper than its 0.36 by
            // 0.2, so it stands out by 0.005 on all four sides.
            AddBox(model, "Stripe", {0.0f, y, 0.0f}, {0.37f, 0.035f, 0.21f}, look.TrimColor);
        }
    }
    if (look.Suit)
    {
        AddBox(model, "ShirtFront", {0.0f, 0.66f, 0.1f}, {0.12f, 0.28f, 0.01f}, ShirtFrontColor);
        // Its front lies at 0.11 + 0.015 = 0.125, ahead of the shirt front's 0.105, so the tie is
        // drawn over the shirt.
        AddBox(model, "BowTie", {0.0f, 0.775f, 0.11f}, {0.12f, 0.045f, 0.03f}, look.TrimColor);
    }
}

// A short burst around the worker. It rests inactive until the worker plays it.
engine::ParticleSystem& AddBurst(engine::GameObject& root, const char* name, glm::vec4 color)
{
    engine::GameObject& object = root.CreateChild(name);
    object.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& burst = object.AddComponent<engine::ParticleSystem>();
    burst.Duration = 0.5f;
    burst.RateOverTime = 0.0f;
    // With a zero emission rate this burst of 16 is the whole effect. Particles can live 0.9 s,
    // longer than the 0.5 s duration, and the limit of 32 leaves room for a second burst while the
    // first fades.
    burst.Bursts = {{0.0f, 16}};
    burst.StartLifetime = {0.5f, 0.9f};
    burst.StartSpeed = {1.0f, 2.0f};
    burst.StartSize = {0.1f, 0.18f};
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
    root.GetTransform().SetLocalScale(glm::vec3(settings.Scale));

    // The model's first children are the limbs, in WorkerAnimation::Limb order.
    engine::GameObject& stance = root.CreateChild("Stance");
    // The clips overwrite the model's local position on each sample, so the offset of a waiting
    // worker has to live on a separate parent, the stance.
    engine::GameObject& model = stance.CreateChild("Model");
    AddLimb(model, "LegL", {-0.09f, 0.4f, 0.0f}, {0.13f, 0.4f, 0.14f}, settings.TrousersColor);
    AddLimb(model, "LegR", {0.09f, 0.4f, 0.0f}, {0.13f, 0.4f, 0.14f}, settings.TrousersColor);
    AddLimb(model, "ArmL", {-0.24f, 0.76f, 0.0f}, {0.1f, 0.34f, 0.1f}, settings.ShirtColor);
    AddLimb(model, "ArmR", {0.24f, 0.76f, 0.0f}, {0.1f, 0.34f, 0.1f}, settings.ShirtColor);
    AddBox(model, "Body", {0.0f, 0.6f, 0.0f}, {0.36f, 0.4f, 0.2f}, settings.ShirtColor);
    AddBox(model, "Head", {0.0f, 0.92f, 0.0f}, {0.2f, 0.2f, 0.2f}, SkinColor);
    // Hat and details are added after the limbs, because the clips find limbs by child index 0 to
    // 3. As children of the model they bob and fall with it.
    AddHat(model, settings);
    AddDetails(model, settings);
    auto& animator = model.AddComponent<engine::Animator>(WorkerAnimation::Controller());

    root.AddComponent<engine::BlobShadow>(settings.ShadowRadius);

    // Attached to the root, so the arm swings and hops of the clips do not move the point.
    engine::GameObject& hands = root.CreateChild("Hands");
    hands.GetTransform().SetLocalPosition(settings.HandsOffset);

    auto& speedUp = AddBurst(root, "SpeedUpFX", {0.3f, 0.8f, 1.0f, 1.0f});
    auto& strengthUp = AddBurst(root, "StrengthUpFX", {1.0f, 0.35f, 0.2f, 1.0f});

    engine::GameObject& trail = root.CreateChild("DoubleSpeedTrail");
    // Centred at z = -0.45 and 0.6 long, the streaks run from -0.15 back to -0.75, behind the
    // figure and in line with its legs.
    AddBox(trail, "StreakL", {-0.09f, 0.08f, -0.45f}, {0.05f, 0.05f, 0.6f}, TrailColor);
    AddBox(trail, "StreakR", {0.09f, 0.08f, -0.45f}, {0.05f, 0.05f, 0.6f}, TrailColor);
    trail.SetActive(false);

    // The order must match the members of WorkerParts: several entries share a type, so swapping,
    // say, the two effects would still compile.
    return {root, stance, animator, hands, speedUp, strengthUp, trail};
}

void SetUpWorker(Demontajnik& worker, const WorkerParts& parts, const WorkerTemplateSettings& settings)
{
    worker.SetHands(&parts.Hands);
    worker.SetAnimator(&parts.Animator);
    worker.SetSpeedUpFX(&parts.SpeedUpFX);
    worker.SetStrengthUpFX(&parts.StrengthUpFX);
    worker.SetDoubleSpeedTrail(&parts.DoubleSpeedTrail);
    worker.SetSpeedModifier(settings.SpeedModifier);
    // WaitingStance looks for the Demontajnik on its own object in its first update and disables
    // itself if there is none, so the worker passed in must sit on parts.Root.
    parts.Root.AddComponent<WaitingStance>().SetStance(&parts.Stance);
}

} // namespace game
