#pragma once
// SaveFile: the save record, the root of the save file's JSON text.
//
// Keys in order: "Time" (ticks when the record was made; written, never
// used), "LevelsSystem", "CoinsSystem", "UpgradeSystem", "AFKIncome",
// "WorldsController", "RateUs": the records of those services. A service
// that was absent when the record was made is written as null.
//
// - SaveFileJson(file, indent): compact JSON (indent < 0; the file's form)
//   or indented, readable JSON (export).
// - ParseSaveFile(text, error): the whole record, checked before anything is
//   handed out: the text must be one JSON object and every record in it
//   well formed (SaveJson.h). A missing or null record reads as the
//   service's default record; unknown keys are ignored. nullopt, with the
//   reason in `error`, for anything else.
// - ParseWholeSave(text, reason): the check for a save that comes from
//   outside (an import, a save code): the same, and also every record of the
//   save present with every one of its fields (a whole save, not `{}` or some
//   other JSON object). nullopt with a one-line reason naming the first
//   missing or bad part. A pure check: nothing changes either way.

#include "game/economy/AFKIncome.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/ui/RateUsScreen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

struct SaveFile
{
    std::int64_t Time = 0;
    std::optional<LevelsSystem::SaveData> Levels;
    std::optional<CoinsSystem::SaveData> Coins;
    std::optional<UpgradeSystem::SaveData> Upgrades;
    std::optional<AFKIncome::SaveData> Income;
    std::optional<WorldsController::SaveData> Worlds;
    std::optional<RateUsScreen::SaveData> RateUs;
};

std::string SaveFileJson(const SaveFile& file, int indent = -1);

std::optional<SaveFile> ParseSaveFile(std::string_view jsonText, std::string* error = nullptr);

std::optional<SaveFile> ParseWholeSave(std::string_view jsonText, std::string& reason);

} // namespace game
