#include "game/crew/WorkerTemplate.h"

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

namespace game
{

Demontajnik& BuildWorkerTemplate(engine::Scene& scene, const WorkerTemplateSettings& settings)
{
    engine::GameObject& root = scene.CreateGameObject(settings.Name);
    engine::GameObject& hands = root.CreateChild("Hands");
    hands.GetTransform().SetLocalPosition(settings.HandsOffset);
    CrewAnimator& animator = root.CreateChild("Model").AddComponent<CrewAnimator>();
    CrewEffect& speedUp = root.CreateChild("SpeedUpFX").AddComponent<CrewEffect>();
    CrewEffect& strengthUp = root.CreateChild("StrengthUpFX").AddComponent<CrewEffect>();
    engine::GameObject& trail = root.CreateChild("DoubleSpeedTrail");
    trail.SetActive(false);

    Demontajnik& worker = root.AddComponent<Demontajnik>();
    worker.SetHands(&hands);
    worker.SetAnimator(&animator);
    worker.SetSpeedUpFX(&speedUp);
    worker.SetStrengthUpFX(&strengthUp);
    worker.SetDoubleSpeedTrail(&trail);
    worker.SetSpeedModifier(settings.SpeedModifier);
    return worker;
}

} // namespace game
