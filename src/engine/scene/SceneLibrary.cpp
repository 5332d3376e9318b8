#include "engine/scene/SceneLibrary.h"

namespace engine
{

void SceneLibrary::RegisterBuilder(std::string name, SceneBuilder builder)
{
    m_Builders[std::move(name)] = std::move(builder);
}

void SceneLibrary::UnregisterBuilder(std::string_view name)
{
    auto it = m_Builders.find(name);
    if (it != m_Builders.end())
    {
        m_Builders.erase(it);
    }
}

const SceneBuilder* SceneLibrary::FindBuilder(std::string_view name) const
{
    auto it = m_Builders.find(name);
    return it == m_Builders.end() ? nullptr : &it->second;
}

std::string SceneLibrary::ValidateName(std::string_view name)
{
    if (name.empty())
    {
        return "the scene name is empty";
    }
    if (name.size() > 200)
    {
        return "the scene name is longer than 200 characters";
    }
    if (name.find("..") != std::string_view::npos)
    {
        return "the scene name contains \"..\"";
    }
    for (const char c : name)
    {
        if (c == '/' || c == '\\' || c == ':')
        {
            return "the scene name contains a path separator";
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        {
            return "the scene name contains a control character";
        }
    }
    if (name.front() == '.' || name.front() == ' ' || name.back() == ' ')
    {
        return "the scene name starts with a dot or has leading or trailing spaces";
    }
    return {};
}

std::filesystem::path SceneLibrary::FilePath(std::string_view name) const
{
    return m_AssetsFolder / "scenes" / (std::string(name) + ".json");
}

} // namespace engine
