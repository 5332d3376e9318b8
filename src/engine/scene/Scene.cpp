/*
 * Creates root objects that the scene owns and finds them by name with a linear search.
 */
#include "engine/scene/Scene.h"

namespace engine
{

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name)
{
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& result = *object;
    object->m_Scene = this;
    // The move empties the pointer, not the object, so `result` stays valid.
    m_Roots.push_back(std::move(object));
    return result;
}

GameObject* Scene::FindRoot(std::string_view name) const
{
    // Among duplicate names the first in the list wins.
    for (const auto& root : m_Roots)
    {
        if (root->Name() == name)
        {
            return root.get();
        }
    }
    return nullptr;
}

} // namespace engine
