#include "game/content/TrialScene.h"

namespace game
{

TrialScene::TrialScene()
{
    if (engine::Engine::TryCurrent() == nullptr)
    {
        m_OwnEngine.emplace();
    }
    // An empty name: no scene file or builder can have it, so no lookup by name finds this one.
    m_Scene = &engine::Engine::Current().Scenes().CreateScene("");
}

TrialScene::~TrialScene()
{
    engine::Engine::Current().Scenes().Unload(*m_Scene);
}

} // namespace game
