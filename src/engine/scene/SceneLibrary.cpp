/*
 * Keeps scene builders in a map by name, and checks scene names and turns them into JSON file
 * paths.
 */
#include "engine/scene/SceneLibrary.h"

#include "platform/FileName.h"

namespace engine
{

void SceneLibrary::RegisterBuilder(std::string name, SceneBuilder builder)
{
    m_Builders[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneLibrary::FindBuilder(std::string_view name) const
{
    // std::less<> lets the map compare a string_view with its keys directly, without building a
    // std::string.
    auto it = m_Builders.find(name);
    return it == m_Builders.end() ? nullptr : &it->second;
}

std::string SceneLibrary::ValidateName(std::string_view name)
{
    const std::string problem = platform::CheckFileName(name);
    // The empty string means acceptance, so the prefix is added only to a real problem.
    return problem.empty() ? problem : "bad scene name: " + problem;
}

std::filesystem::path SceneLibrary::FilePath(std::string_view name) const
{
    return m_AssetsFolder / "scenes" / (std::string(name) + ".json");
}

} // namespace engine
