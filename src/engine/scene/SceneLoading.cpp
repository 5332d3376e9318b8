#include "engine/scene/SceneLoading.h"

#include "engine/core/Engine.h"

namespace engine
{

struct SceneLoading::Pending
{
    AsyncOperation Operation;
};

SceneLoading::SceneLoading(Engine& engine) : m_Engine(engine) {}

SceneLoading::~SceneLoading() = default;

AsyncOperation SceneLoading::LoadSceneAsync(std::string, LoadSceneMode)
{
    return AsyncOperation();
}

AsyncOperation SceneLoading::UnloadSceneAsync(std::string)
{
    return AsyncOperation();
}

void SceneLoading::OnSceneLoadStep() {}

} // namespace engine
