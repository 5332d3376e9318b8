#pragma once
// WorkerTemplate: builds a worker template (in the engine's template scene or
// any scene), a small figure of boxes the renderer draws:
//
//   Worker            Demontajnik
//     Model           engine::Animator (WorkerAnimation's controller)
//       LegL, LegR    pivots at the hips, each with its box below
//       ArmL, ArmR    pivots at the shoulders, each with its box below
//       Body, Head, Helmet
//     Hands           where carried pieces stack, in front of the chest
//     SpeedUpFX, StrengthUpFX   particle bursts
//     DoubleSpeedTrail          streaks behind the feet, inactive
//
// The foreman clones it for every worker.

#include "game/crew/Demontajnik.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine
{
class Scene;
}

namespace game
{

struct WorkerTemplateSettings
{
    std::string Name = "Worker";
    float SpeedModifier = 1.0f;
    glm::vec3 HandsOffset{0.0f, 0.6f, 0.3f};
    glm::vec4 ShirtColor{0.95f, 0.55f, 0.1f, 1.0f}; // high-visibility orange
    glm::vec4 TrousersColor{0.2f, 0.25f, 0.4f, 1.0f};
};

Demontajnik& BuildWorkerTemplate(engine::Scene& scene, const WorkerTemplateSettings& settings = {});

} // namespace game
