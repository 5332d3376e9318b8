/*
 * Checks where objects end up when OnDestroy spawns new ones, both while a scene unloads and while
 * the whole engine shuts down. A spawner instantiates a shared template each time it is destroyed,
 * and each copy is itself a spawner, so copies placed in the dying scene would be destroyed and
 * spawn again. A Chain, shared by all spawners of a test, counts the copies and records the scene
 * in which each one wakes.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Spawns a copy of its template when destroyed: a chain that would never end
// if the copies landed in the scene that is being unloaded.
struct Chain
{
    // Lives in the engine's template scene, apart from the scenes being unloaded.
    engine::GameObject* Template = nullptr;
    int Spawned = 0;
    int Limit = 50; // a runaway chain stops here, and fails the test
    std::vector<std::string> WokeIn;
};

struct Spawner : engine::Component
{
    explicit Spawner(Chain* chain) : Link(chain) {}
    Chain* Link;

    void Awake() override
    {
        const engine::Scene* scene = GetGameObject().GetScene();
        // The suffix makes a wake in a scene that is not loaded differ from the expected plain
        // name.
        Link->WokeIn.push_back(scene->IsLoaded() ? scene->Name() : scene->Name() + " (not loaded)");
    }
    void OnDestroy() override
    {
        if (Link->Spawned < Link->Limit)
        {
            ++Link->Spawned;
            engine::Engine::Current().Instantiate(*Link->Template);
        }
    }
};

TEST(SceneManagerTest, ObjectsSpawnedWhileTheActiveSceneUnloadsLandElsewhere)
{
    for (bool otherLoaded : {false, true})
    {
        SCOPED_TRACE(otherLoaded ? "another scene is loaded" : "the only scene");
        // Declared before the engine so that it outlives it: destroying the engine still runs
        // OnDestroy, which writes here.
        Chain chain;
        engine::Engine engine;
        engine::HeadlessDriver driver(engine);
        chain.Template = &engine.Scenes().TemplateScene().CreateGameObject("spawner");
        chain.Template->AddComponent<Spawner>(&chain);
        engine::Scene& dying = engine.Scenes().CreateScene("Dying");
        for (int i = 0; i < 3; ++i)
        {
            dying.CreateGameObject("spawner").AddComponent<Spawner>(&chain).GetGameObject().CreateChild(
                "child");
        }
        engine.Scenes().FinishBuilding(dying);
        engine::Scene* other = nullptr;
        if (otherLoaded)
        {
            other = &engine.Scenes().CreateScene("Other");
            engine.Scenes().FinishBuilding(*other);
        }
        ASSERT_EQ(engine.Scenes().ActiveScene(), &dying);
        driver.Frames(1);
        // Drops the wakes from building the scene, leaving only those of the copies.
        chain.WokeIn.clear();

        engine.Scenes().Unload(dying);
        EXPECT_EQ(chain.Spawned, 3) << "one copy for each destroyed spawner, and the chain ends there";
        const std::string landing = otherLoaded ? "Other" : "DontDestroyOnLoad";
        EXPECT_EQ(chain.WokeIn, std::vector<std::string>(3, landing));
        engine::Scene& landed = otherLoaded ? *other : engine.Scenes().PersistentScene();
        EXPECT_EQ(landed.Roots().size(), 3u);
        EXPECT_EQ(engine.Scenes().Find("Dying"), nullptr);
        if (otherLoaded)
        {
            EXPECT_EQ(engine.Scenes().ActiveScene(), other);
        }
        driver.Frames(1);
        // With the limit equal to the count, say 3 and 3, OnDestroy's check fails and nothing more
        // is instantiated.
        chain.Limit = chain.Spawned; // the copies go with the engine without spawning more
    }
}

TEST(SceneManagerTest, ShuttingDownFinishesWhateverOnDestroySpawns)
{
    Chain chain;
    // Taken before the engine exists; returning to it afterwards shows that no object was left
    // behind.
    const std::uint32_t baseline = engine::Object::LiveCount();
    {
        engine::Engine engine;
        engine::HeadlessDriver driver(engine);
        chain.Template = &engine.Scenes().TemplateScene().CreateGameObject("spawner");
        chain.Template->AddComponent<Spawner>(&chain);
        engine::Scene& main = engine.Scenes().CreateScene("Main");
        main.CreateGameObject("spawner").AddComponent<Spawner>(&chain);
        // One spawner goes with Main and this one is marked to survive unloads, so shutting down
        // meets both kinds.
        engine::GameObject& service = main.CreateGameObject("service");
        service.AddComponent<Spawner>(&chain);
        service.MarkSurvivesUnload();
        engine.Scenes().FinishBuilding(main);
        driver.Frames(1);
        chain.WokeIn.clear();
    }
    EXPECT_LT(chain.Spawned, chain.Limit) << "shutting down must not wake what it spawns";
    EXPECT_TRUE(chain.WokeIn.empty());
    EXPECT_EQ(engine::Object::LiveCount(), baseline);
}

} // namespace
