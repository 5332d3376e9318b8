/*
 * Restarts a scale tween on the object each time it is enabled, and does nothing when there is no
 * current engine.
 */
#include "game/ui/PopIn.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game
{

void PopIn::OnEnable()
{
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr)
    {
        return;
    }
    engine::GameObject& panel = GetGameObject();
    // A pop still running from an earlier enable would fight the new one over the scale.
    engine->Tweens().KillTweensOf(panel);
    panel.GetTransform().SetLocalScale(glm::vec3(StartScale));
    engine->Tweens().Scale(panel, glm::vec3(1.0f), Seconds).SetEase(engine::Ease::OutBack).SetRealTime();
}

} // namespace game
