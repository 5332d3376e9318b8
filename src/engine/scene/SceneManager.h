#pragma once
// SceneManager: the scenes that exist, in load order, and lookups across them.
//
// Besides the scenes the game loads there are two of the engine's own: the
// persistent scene, where root objects marked to survive go when their scene
// unloads, and the template scene, which holds templates and is never loaded.

#include "engine/scene/Scene.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

class Engine;

class SceneManager
{
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A new scene in the Building state: fill it, then FinishBuilding.
    Scene& CreateScene(std::string name);
    // Marks the scene loaded and wakes its active objects (ExecutionOrder, then
    // scene order). The first scene finished becomes the active scene.
    void FinishBuilding(Scene& scene);
    // Destroys the scene's objects at once (OnDisable, OnDestroy), except root
    // objects marked to survive, which move to the persistent scene. From its
    // start nothing wakes in the scene, and objects made without a parent go
    // to another scene (see SpawnScene); asking again while it runs does nothing.
    void Unload(Scene& scene);
    // Every scene, then the persistent one, until nothing is left (shutdown).
    void UnloadAll();

    // Loaded (or building) scene by name; never the engine's own scenes.
    Scene* Find(std::string_view name) const;
    bool IsLoaded(std::string_view name) const;
    // Scenes whose objects are live: loaded scenes in load order, then the persistent one.
    template <class Visit>
    void ForEachLoaded(Visit visit) const
    {
        for (const auto& scene : m_Scenes)
        {
            if (scene->IsLoaded())
            {
                visit(*scene);
            }
        }
        visit(*m_Persistent);
    }
    std::vector<Scene*> LoadedScenes() const;

    Scene* ActiveScene() const { return m_Active; }
    void SetActiveScene(Scene& scene) { m_Active = &scene; }
    // Where Instantiate puts objects that get no parent: the active scene, or
    // the persistent one while there is none that is not unloading.
    Scene& SpawnScene() const;
    Scene& PersistentScene() { return *m_Persistent; }
    Scene& TemplateScene() { return *m_Templates; }

    // First component of type T on an active object of a loaded scene, found
    // even before that component's Awake has run.
    template <class T>
    T* FindFirstActive() const
    {
        T* found = nullptr;
        ForEachLoaded(
            [&](const Scene& scene)
            {
                for (const auto& root : scene.Roots())
                {
                    if (found == nullptr && root->ActiveInHierarchy())
                    {
                        found = root->GetComponentInChildren<T>(false);
                    }
                }
            });
        return found;
    }

    // First active object with this name, searched depth first through the loaded scenes.
    GameObject* FindObject(std::string_view name) const;

private:
    void PickActiveOtherThan(const Scene& scene);

    Engine& m_Engine;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_Persistent;
    std::unique_ptr<Scene> m_Templates;
    Scene* m_Active = nullptr;
};

} // namespace engine
