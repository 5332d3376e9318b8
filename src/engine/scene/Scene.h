#pragma once
// Scene: a named set of root objects.
//
// A scene is built whole before any of its components wakes: objects created
// while it is Building stay asleep until SceneManager::FinishBuilding. Loaded
// scenes update and show up in lookups. The template scene holds templates:
// it never wakes, updates or shows up in lookups; only copies of its objects do.

#include "engine/object/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class SceneState
{
    Building,
    Loaded,
    Template,
    Unloaded,
};

class Scene
{
public:
    Scene(std::string name, SceneState state) : m_Name(std::move(name)), m_State(state) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return m_Name; }
    SceneState State() const { return m_State; }
    bool IsLoaded() const { return m_State == SceneState::Loaded; }

    // A new root object.
    GameObject& CreateGameObject(std::string name);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }
    // Root object by name, active or not.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class SceneManager;
    friend class Engine;
    friend class Transform;

    std::string m_Name;
    SceneState m_State;
    bool m_Unloading = false;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

} // namespace engine
