/*
 * Takes each scene through its life: created Building, finished as Loaded and woken, then marked
 * Unloaded, emptied and erased. The engine's own two scenes live outside m_Scenes, so lookups by
 * name cannot return them. State changes and moves of roots between scenes bump the hierarchy
 * epoch. m_Active is a bare pointer into m_Scenes, so an unload must turn it away before the scene
 * is erased.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine
{

SceneManager::SceneManager(Engine& engine)
    : m_Engine(engine), m_Persistent(std::make_unique<Scene>("DontDestroyOnLoad", SceneState::Loaded)),
      m_Templates(std::make_unique<Scene>("Templates", SceneState::Template))
{
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(std::string name)
{
    m_Scenes.push_back(std::make_unique<Scene>(std::move(name), SceneState::Building));
    // The vector holds pointers, so this reference survives later growth and ends only when the
    // scene is erased.
    return *m_Scenes.back();
}

void SceneManager::FinishBuilding(Scene& scene)
{
    assert(scene.State() == SceneState::Building &&
           "FinishBuilding runs once, on a scene that is being built");
    scene.m_State = SceneState::Loaded;
    HierarchyEpoch::Bump();
    // Chosen before the wake, so parentless objects spawned by waking code can already land in
    // this scene.
    if (m_Active == nullptr)
    {
        m_Active = &scene;
    }
    m_Engine.WakeScene(scene);
}

void SceneManager::Unload(Scene& scene)
{
    assert(&scene != m_Persistent.get() && &scene != m_Templates.get() &&
           "the engine's own scenes never unload");
    if (scene.m_Unloading)
    {
        return; // a handler asked again while it goes
    }
    scene.m_Unloading = true;
    // Survivors move first, so nothing below them is touched.
    for (std::size_t i = 0; i < scene.m_Roots.size();)
    {
        if (scene.m_Roots[i]->SurvivesUnload())
        {
            std::unique_ptr<GameObject> survivor = std::move(scene.m_Roots[i]);
            // The erase shifts the next root into slot i, so i stays put: with roots A, B, C and B
            // surviving, i remains 1 and meets C next.
            scene.m_Roots.erase(scene.m_Roots.begin() + static_cast<std::ptrdiff_t>(i));
            survivor->SetSceneRecursive(m_Persistent.get());
            HierarchyEpoch::Bump();
            m_Persistent->m_Roots.push_back(std::move(survivor));
        }
        else
        {
            ++i;
        }
    }
    // From here nothing wakes in it, and what handlers spawn lands elsewhere.
    scene.m_State = SceneState::Unloaded;
    HierarchyEpoch::Bump();
    // Done before the destroy handlers run, so code reading the active scene no longer gets this
    // one.
    PickActiveOtherThan(scene);
    m_Engine.DestroySceneObjects(scene);
    PickActiveOtherThan(scene); // a handler may have made it active again
    // Searched for only now, because handlers may have added or erased scenes and shifted the
    // vector. The erase destroys the scene, so the caller's reference dangles afterwards.
    auto it =
        std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != m_Scenes.end())
    {
        m_Scenes.erase(it);
    }
}

void SceneManager::UnloadAll()
{
    for (;;)
    {
        // The search restarts each round because an unload changes m_Scenes. Scenes already
        // unloading are skipped: Unload returns at once for them, and the loop would never end.
        auto next =
            std::find_if(m_Scenes.begin(), m_Scenes.end(), [](const auto& s) { return !s->m_Unloading; });
        if (next != m_Scenes.end())
        {
            Unload(**next);
        }
        else if (!m_Persistent->m_Roots.empty())
        {
            // Comes after the other scenes because their survivors move in here. The loop then
            // looks again, since handlers may have made more objects or scenes.
            m_Engine.DestroySceneObjects(*m_Persistent);
        }
        else
        {
            return;
        }
    }
}

void SceneManager::PickActiveOtherThan(const Scene& scene)
{
    if (m_Active != &scene)
    {
        return;
    }
    // Stays null when no other scene is loaded; SpawnScene then falls back to the persistent
    // scene.
    m_Active = nullptr;
    for (const auto& other : m_Scenes)
    {
        if (other.get() != &scene && other->IsLoaded())
        {
            m_Active = other.get();
            return;
        }
    }
}

Scene& SceneManager::SpawnScene() const
{
    return m_Active != nullptr && !m_Active->m_Unloading ? *m_Active : *m_Persistent;
}

Scene* SceneManager::Find(std::string_view name) const
{
    for (const auto& scene : m_Scenes)
    {
        // With duplicate names the scene created first wins, and IsLoaded asks only that one.
        if (scene->Name() == name)
        {
            return scene.get();
        }
    }
    return nullptr;
}

bool SceneManager::IsLoaded(std::string_view name) const
{
    const Scene* scene = Find(name);
    return scene != nullptr && scene->IsLoaded();
}

std::vector<Scene*> SceneManager::LoadedScenes() const
{
    std::vector<Scene*> scenes;
    for (const auto& scene : m_Scenes)
    {
        if (scene->IsLoaded())
        {
            scenes.push_back(scene.get());
        }
    }
    scenes.push_back(m_Persistent.get());
    return scenes;
}

namespace
{
GameObject* FindActiveByName(GameObject& object, std::string_view name)
{
    // An inactive object hides its whole subtree, so the search does not descend below it.
    if (!object.ActiveInHierarchy())
    {
        return nullptr;
    }
    if (object.Name() == name)
    {
        return &object;
    }
    Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        if (GameObject* found = FindActiveByName(transform.GetChild(i).GetGameObject(), name))
        {
            return found;
        }
    }
    return nullptr;
}
} // namespace

GameObject* SceneManager::FindObject(std::string_view name) const
{
    GameObject* found = nullptr;
    ForEachLoaded(
        [&](const Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                // ForEachLoaded has no early exit, so this check keeps the first match and skips
                // the remaining searches.
                if (found == nullptr)
                {
                    found = FindActiveByName(*root, name);
                }
            }
        });
    return found;
}

} // namespace engine
