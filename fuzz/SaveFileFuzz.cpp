// Fuzz target: reading the save file, over arbitrary bytes.
//
// The first byte picks which layers of the file are real, the rest is the
// layer below them:
//   0  the file's text itself
//   1  the ciphertext: valid Base64 of arbitrary bytes
//   2  the plaintext: valid ciphertext of arbitrary bytes (bad lengths)
//   3  the JSON text: a valid file with a right length prefix
// The save service reads the file as it does at start-up. A refused file
// must change nothing; a file whose JSON is a well-formed save record must
// load; nothing may crash, hang or misbehave under the sanitizers.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/Platform.h"
#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SavePassphrase.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/RateUsScreen.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace
{

// The data folder in memory where there is one: flushing to disk would
// make every input cost milliseconds.
platform::TempFolder DataFolder()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? platform::TempFolder("/dev/shm")
                                                            : platform::TempFolder();
}

struct Setup
{
    platform::TempFolder Folder = DataFolder();
    platform::HeadlessPlatform Platform{Folder.Path()};
    std::unique_ptr<engine::Engine> Engine;
    game::SaveSystem* Save = nullptr;
    std::string Fresh; // the record of a game that read nothing
};

Setup* State = nullptr;

// The game's record without the moment it was made.
std::string StateRecord()
{
    std::optional<game::SaveFile> file = game::ParseSaveFile(State->Save->Serialize());
    file->Time = 0;
    return game::SaveFileJson(*file);
}

void Fail(const char* what)
{
    std::fprintf(stderr, "save file fuzz: %s\n", what);
    std::abort();
}

Setup& Initialise()
{
    if (State != nullptr)
    {
        return *State;
    }
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    State = new Setup();
    game::SetPlatform(State->Platform.Services());
    State->Engine = std::make_unique<engine::Engine>();
    engine::Scene& main = State->Engine->Scenes().CreateScene("Main");
    State->Save = &main.CreateGameObject("SaveSystem").AddComponent<game::SaveSystem>();
    main.CreateGameObject("WorldsController")
        .AddComponent<game::WorldsController>()
        .SetWorlds({{"Village", "IconVillage", 5, 0, {}}, {"Port", "IconPort", 5, 100, {}}});
    main.CreateGameObject("LevelsSystem").AddComponent<game::LevelsSystem>();
    main.CreateGameObject("CoinsSystem").AddComponent<game::CoinsSystem>();
    main.CreateGameObject("UpgradeSystem").AddComponent<game::UpgradeSystem>();
    main.CreateGameObject("AFKIncome").AddComponent<game::AFKIncome>().SetEnabled(false);
    main.CreateGameObject("RateUsScreen").AddComponent<game::RateUsScreen>();
    State->Engine->Scenes().FinishBuilding(main);
    State->Fresh = StateRecord();
    return *State;
}

std::string LengthPrefixed(const std::string& json)
{
    std::string plain(4, '\0');
    const auto length = static_cast<std::uint32_t>(json.size());
    for (int i = 0; i < 4; ++i)
    {
        plain[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFFu);
    }
    return plain + json;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setup& setup = Initialise();
    if (size == 0)
    {
        return 0;
    }
    const platform::OpenSslCrypto& crypto = setup.Platform.Crypto();
    const auto key = *crypto.Md5(game::SavePassphrase());
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string fileText;
    switch (data[0] % 4)
    {
    case 0:
        fileText = rest;
        break;
    case 1:
        fileText = crypto.Base64Encode(rest);
        break;
    case 2:
        fileText = crypto.Base64Encode(*crypto.EncryptAes128Cbc(key, key, rest));
        break;
    default:
        fileText = crypto.Base64Encode(*crypto.EncryptAes128Cbc(key, key, LengthPrefixed(rest)));
        break;
    }
    if (!setup.Platform.Files().WriteText(game::SaveFileStore::FileName, fileText))
    {
        Fail("the data folder refused the file");
    }

    const std::string before = StateRecord();
    const bool loaded = setup.Save->LoadGame();
    if (!loaded && StateRecord() != before)
    {
        Fail("a refused file changed the game");
    }
    if (data[0] % 4 == 3 && loaded != (!rest.empty() && game::ParseSaveFile(rest).has_value()))
    {
        Fail("a well-formed save record did not load, or a malformed one did");
    }
    if (loaded && StateRecord() != setup.Fresh)
    {
        setup.Save->DeleteSave(); // back to a fresh game for the next input
    }
    for (const platform::LogLine& line : setup.Platform.Log().Lines())
    {
        if (line.Level == platform::LogLevel::Error)
        {
            Fail("reading a save file logged an error");
        }
    }
    setup.Platform.Log().Clear(); // the lines would pile up over the run
    return 0;
}
