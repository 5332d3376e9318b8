#pragma once
// The six saving services and the save service in a main scene on the
// headless platform, without a level being played; Restart() tears the game
// down and builds it again on the same data folder, as a relaunch would.

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/Platform.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/RateUsScreen.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace savetest
{

class SaveFixture : public ::testing::Test
{
public:
    SaveFixture() : SaveFixture(std::make_unique<platform::HeadlessPlatform>()) {}
    // The data kept in memory alone, as a simulation run keeps it.
    explicit SaveFixture(platform::HeadlessPlatform::DataInMemory inMemory)
        : SaveFixture(std::make_unique<platform::HeadlessPlatform>(inMemory))
    {
    }
    explicit SaveFixture(std::unique_ptr<platform::HeadlessPlatform> platform)
        : m_OwnedPlatform(std::move(platform)), Platform(*m_OwnedPlatform)
    {
        game::SetPlatform(Platform.Services());
        game::SaveSystem::SetWritesInBackground(true); // the engine goes before the platform
        Launch();
    }
    ~SaveFixture() override
    {
        m_Engine.reset();
        game::SaveSystem::SetWritesInBackground(false);
        game::SetPlatform({});
    }

    void Restart()
    {
        m_Engine.reset();
        Launch();
    }

    engine::Engine& Engine() { return *m_Engine; }
    // A file of the data folder once every queued save is on disk.
    std::string Read(std::string_view name)
    {
        Save->FinishWrites();
        return Platform.Files().ReadText(name).value_or("<missing>");
    }

    // The record of the game as it stands, without the moment it was made.
    std::string StateRecord() const
    {
        std::optional<game::SaveFile> file = game::ParseSaveFile(Save->Serialize());
        file->Time = 0;
        return game::SaveFileJson(*file);
    }

private:
    std::unique_ptr<platform::HeadlessPlatform> m_OwnedPlatform;

public:
    platform::HeadlessPlatform& Platform;
    game::SaveSystem* Save = nullptr;
    game::WorldsController* Worlds = nullptr;
    game::LevelsSystem* Levels = nullptr;
    game::CoinsSystem* Coins = nullptr;
    game::UpgradeSystem* Upgrades = nullptr;
    game::AFKIncome* Income = nullptr;
    game::RateUsScreen* RateUs = nullptr;

private:
    void Launch()
    {
        m_Engine.emplace();
        engine::Scene& main = m_Engine->Scenes().CreateScene("Main");
        Save = &main.CreateGameObject("SaveSystem").AddComponent<game::SaveSystem>();
        Worlds = &main.CreateGameObject("WorldsController").AddComponent<game::WorldsController>();
        Worlds->SetWorlds({{"Village", "IconVillage", 5, 0, {}},
                           {"Ünterwald", "IconU", 5, 100, {}},
                           {"Port", "IconPort", 5, 1000, {}}});
        Levels = &main.CreateGameObject("LevelsSystem").AddComponent<game::LevelsSystem>();
        Coins = &main.CreateGameObject("CoinsSystem").AddComponent<game::CoinsSystem>();
        Upgrades = &main.CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>();
        Income = &main.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>();
        Income->SetEnabled(false); // no other-world income between the checks
        RateUs = &main.CreateGameObject("RateUsScreen").AddComponent<game::RateUsScreen>();
        m_Engine->Scenes().FinishBuilding(main);
    }

    std::optional<engine::Engine> m_Engine;
};

} // namespace savetest
