#pragma once
// A small main scene with the flow services on the real engine, headless:
// save service, worlds, levels, game controller, scene loader on a splash
// with its UI group, coins. World scenes come from builders (each holds one
// object named after its world); buildings are rows of box pieces made in
// code, or the prepared test templates.

#include "engine/core/HeadlessDriver.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/ui/UIGroup.h"
#include "game/core/Platform.h"
#include "game/economy/CoinsSystem.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SaveSystem.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flowtest
{

struct WorldSpec
{
    std::string Name;
    std::int32_t LevelsCount = 5;
    std::uint64_t OpenCost = 0;
    std::vector<int> PiecesPerLevel = {3};
};

class FlowFixture : public ::testing::Test
{
public:
    FlowFixture()
    {
        game::SetPlatform(Platform.Services());
        Engine.SceneLoads().SetWaitForBackgroundWork(true);
    }
    ~FlowFixture() override { game::SetPlatform({}); }

    // A building of `pieces` boxes in a row along z, standing at (0, 0, 2).
    game::DestroyedObject& MakeBuilding(const std::string& name, int pieces)
    {
        engine::GameObject& root = Engine.Scenes().TemplateScene().CreateGameObject(name);
        root.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f));
        std::vector<engine::Ref<game::Piece>> stored;
        for (int i = 0; i < pieces; ++i)
        {
            engine::GameObject& child = root.CreateChild(name + "_" + std::to_string(i));
            child.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.25f, 0.5f * static_cast<float>(i)));
            child.GetTransform().SetLocalScale(glm::vec3(0.5f));
            child.AddComponent<engine::MeshRenderer>();
            stored.emplace_back(child.AddComponent<game::Piece>());
        }
        game::DestroyedObject& building = root.AddComponent<game::DestroyedObject>();
        building.SetPieces(std::move(stored));
        return building;
    }

    // Builds the main scene with these worlds (not yet woken: call Start()).
    void Build(const std::vector<WorldSpec>& specs)
    {
        std::vector<game::WorldData> worlds;
        for (const WorldSpec& spec : specs)
        {
            game::WorldData world{spec.Name, "Icon" + spec.Name, spec.LevelsCount, spec.OpenCost, {}};
            for (std::size_t i = 0; i < spec.PiecesPerLevel.size(); ++i)
            {
                world.Levels.emplace_back(
                    MakeBuilding(spec.Name + "Building" + std::to_string(i), spec.PiecesPerLevel[i]));
            }
            worlds.push_back(std::move(world));
            const std::string name = spec.Name;
            Engine.SceneLoads().Library().RegisterBuilder(name, [name](engine::Scene& scene)
                                                          { scene.CreateGameObject(name + "Ground"); });
        }
        Save = &Main.CreateGameObject("SaveSystem").AddComponent<game::SaveSystem>();
        Worlds = &Main.CreateGameObject("WorldsController").AddComponent<game::WorldsController>();
        Worlds->SetWorlds(std::move(worlds));
        Levels = &Main.CreateGameObject("LevelsSystem").AddComponent<game::LevelsSystem>();
        Controller = &Main.CreateGameObject("GameController").AddComponent<game::GameController>();
        engine::GameObject& splash = Main.CreateGameObject("Splash");
        Splash = &splash.AddComponent<engine::ui::UIGroup>();
        Splash->SetAlpha(0.0f);
        Loader = &splash.AddComponent<game::SceneLoader>();
        Coins = &Main.CreateGameObject("CoinsSystem").AddComponent<game::CoinsSystem>();
        Controller->LevelStarted.Subscribe([this] { ++LevelsStarted; });
        Controller->LevelPassed.Subscribe([this] { ++LevelsPassed; });
    }

    void Start() { Engine.Scenes().FinishBuilding(Main); }

    // Puts a save file with this record in the data folder, for the save
    // service to read when the scene wakes (call before Start).
    void WriteSave(const std::string& record)
    {
        ASSERT_TRUE(game::SaveFileStore::FromPlatform().Write(record));
    }

    // Wakes the scene and runs until the first level has started.
    void StartAndPlay()
    {
        Start();
        ASSERT_TRUE(Driver.RunUntil([this] { return LevelsStarted > 0; }, 5.0));
    }

    // Counts the building's pieces whose objects still exist.
    static int LivePieces(const game::DestroyedObject& building)
    {
        int live = 0;
        const engine::Transform& root = building.GetTransform();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
        {
            live += root.GetChild(i).GetGameObject().IsBeingDestroyed() ? 0 : 1;
        }
        return live;
    }

    platform::HeadlessPlatform Platform;
    engine::Engine Engine;
    engine::Scene& Main = Engine.Scenes().CreateScene("Main");
    engine::HeadlessDriver Driver{Engine};

    game::SaveSystem* Save = nullptr;
    game::WorldsController* Worlds = nullptr;
    game::LevelsSystem* Levels = nullptr;
    game::GameController* Controller = nullptr;
    game::SceneLoader* Loader = nullptr;
    engine::ui::UIGroup* Splash = nullptr;
    game::CoinsSystem* Coins = nullptr;
    int LevelsStarted = 0;
    int LevelsPassed = 0;
};

} // namespace flowtest
