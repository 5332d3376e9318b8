#pragma once
// WorkerTemplate: builds a worker template (in the engine's template scene or
// any scene): the root with its Demontajnik, the "Hands" point at carrying
// height, the animator, the speed-up and strength-up effects and the
// double-speed trail (inactive). The foreman clones it for every worker.

#include "game/crew/Demontajnik.h"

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
};

Demontajnik& BuildWorkerTemplate(engine::Scene& scene, const WorkerTemplateSettings& settings = {});

} // namespace game
