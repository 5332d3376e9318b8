#pragma once
// WorkerTemplate: builds a worker template (in the engine's template scene or
// any scene), a small figure of boxes the renderer draws:
//
//   Worker            Demontajnik, WaitingStance
//     Stance          where the figure stands from the worker (WaitingStance)
//      Model          engine::Animator (WorkerAnimation's controller)
//       LegL, LegR    pivots at the hips, each with its box below
//       ArmL, ArmR    pivots at the shoulders, each with its box below
//       Body, Head and the look's parts (hat, eyes, stripes, ...)
//     Hands           where carried pieces stack, in front of the chest
//     SpeedUpFX, StrengthUpFX   particle bursts
//     DoubleSpeedTrail          streaks behind the feet, inactive
//
// The foreman clones it for every worker; the squad's template is the same
// figure with a SquadBonusDemontajnik, and other characters may take the
// figure alone (BuildWorkerParts) and animate it with the same controller.

#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/crew/Demontajnik.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace engine
{
class Scene;
}

namespace game
{

// What sits on the figure's head.
enum class WorkerHat : std::uint8_t
{
    HardHat, // a dome with a brim all round
    Cap,     // a flat crown with a visor to the front
    Beanie,  // a knitted dome with a bobble
    TopHat,  // a tall crown with a band in the trim colour
};

// A figure's look and the worker's per-template speed.
struct WorkerTemplateSettings
{
    std::string Name = "Worker";
    float SpeedModifier = 1.0f;
    glm::vec3 HandsOffset{0.0f, 0.6f, 0.3f};
    glm::vec4 ShirtColor{0.95f, 0.55f, 0.1f, 1.0f}; // high-visibility orange
    glm::vec4 TrousersColor{0.2f, 0.25f, 0.4f, 1.0f};
    glm::vec4 HatColor{1.0f, 0.85f, 0.1f, 1.0f};
    WorkerHat Hat = WorkerHat::HardHat;
    glm::vec4 TrimColor{0.93f, 0.93f, 0.88f, 1.0f}; // vest stripes, hat band, bow tie
    bool VestStripes = true;                        // two reflective bands round the chest
    bool Headlamp = false;                          // a lamp on the front of the hat
    bool Suit = false;                              // a white shirt front and a bow tie in the trim colour
    bool Sunglasses = false;                        // a dark bar over the eyes in place of the eyes
    float ShadowRadius = 0.32f;                     // world units
    float Scale = 1.3f;                             // the whole figure's, so it reads on a phone's screen
};

// The figure's objects, as BuildWorkerParts made them.
struct WorkerParts
{
    engine::GameObject& Root;
    engine::GameObject& Stance;
    engine::Animator& Animator;
    engine::GameObject& Hands;
    engine::ParticleSystem& SpeedUpFX;
    engine::ParticleSystem& StrengthUpFX;
    engine::GameObject& DoubleSpeedTrail;
};

// The figure on a new root object of `scene`, without a worker component.
WorkerParts BuildWorkerParts(engine::Scene& scene, const WorkerTemplateSettings& settings = {});
// Hands the worker its figure's parts and speed, and spreads the figure over
// the truck's bed while the worker waits there (WaitingStance).
void SetUpWorker(Demontajnik& worker, const WorkerParts& parts, const WorkerTemplateSettings& settings);

// The figure with a worker component of type Worker (a Demontajnik).
template <class Worker = Demontajnik>
Worker& BuildWorkerTemplate(engine::Scene& scene, const WorkerTemplateSettings& settings = {})
{
    const WorkerParts parts = BuildWorkerParts(scene, settings);
    Worker& worker = parts.Root.template AddComponent<Worker>();
    SetUpWorker(worker, parts, settings);
    return worker;
}

} // namespace game
