// Fuzz target: the scene and content file readers over arbitrary bytes.
//
// The first byte picks the reader, the rest is the file's text:
//   0  a world scene: parsed, its types checked, built into a throwaway scene
//   1  the upgrade tables, checked against the shipped world names
//   2  a building template: parsed and, when valid, built into a throwaway scene
//   3  the world list: a copy of the shipped content with worlds.json replaced,
//      loaded whole (buildings, scenes and upgrade tables checked against it)
// Readers report problems; none may crash, hang or misbehave under the
// sanitizers, whatever the bytes.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "game/content/BuildingFile.h"
#include "game/content/ContentLoader.h"
#include "game/content/SceneComponents.h"
#include "game/economy/UpgradeDataLoader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace
{

struct Setup
{
    std::unique_ptr<engine::Engine> Engine;
    std::filesystem::path Content; // a private copy of the shipped assets
    std::vector<std::string> WorldNames;
};

Setup* State = nullptr;

void Cleanup()
{
    if (State != nullptr)
    {
        std::error_code ignored;
        std::filesystem::remove_all(State->Content, ignored);
    }
}

// Builds into a scene that never loads, then throws it away.
template <class Build>
void BuildThrowaway(Build build)
{
    engine::Scene& scene = State->Engine->Scenes().CreateScene("Fuzz");
    build(scene);
    State->Engine->Scenes().Unload(scene);
}

void ReadScene(std::string_view text)
{
    engine::SceneDescription description;
    std::string error;
    if (!engine::SceneFile::Parse(text, "scenes/Fuzz.json", description, error) ||
        !engine::SceneFile::CheckTypes(description, "scenes/Fuzz.json", error))
    {
        return;
    }
    BuildThrowaway([&](engine::Scene& scene)
                   { engine::SceneFile::Instantiate(description, scene, "scenes/Fuzz.json", error); });
}

void ReadBuilding(std::string_view text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
    {
        return;
    }
    game::BuildingDescription building;
    game::ContentErrors errors;
    if (!game::ParseBuilding(json, "buildings/Fuzz.json", building, errors))
    {
        return;
    }
    BuildThrowaway([&](engine::Scene& scene) { game::BuildBuilding(building, scene); });
}

void ReadWorlds(std::string_view text)
{
    {
        std::ofstream file(State->Content / game::WorldsFileName, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    (void)game::LoadContent(State->Content);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    if (std::getenv("CW_FUZZ_LOG") == nullptr)
    {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    State = new Setup;
    State->Engine = std::make_unique<engine::Engine>();
    game::RegisterSceneComponents();
    // In memory where the system offers it: every world-list input is written there.
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    State->Content = folder / ("cw-fuzz-content-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::remove_all(State->Content);
    std::filesystem::copy(CW_FUZZ_ASSETS_DIR, State->Content, std::filesystem::copy_options::recursive);
    std::atexit(Cleanup);
    const game::ContentLoadResult shipped = game::LoadContent(State->Content);
    State->WorldNames = shipped.Data.WorldNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4)
    {
    case 0:
        ReadScene(text);
        break;
    case 1:
        (void)game::ParseUpgradeData(text, State->WorldNames);
        break;
    case 2:
        ReadBuilding(text);
        break;
    default:
        ReadWorlds(text);
        break;
    }
    return 0;
}
