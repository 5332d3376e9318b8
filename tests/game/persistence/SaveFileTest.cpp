#include "game/persistence/SaveFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{

// A whole save as the game writes it, with a world in each list.
nlohmann::ordered_json WholeSave()
{
    game::SaveFile file;
    file.Time = 1;
    file.Levels = game::LevelsSystem::SaveData{{}, {{"Village", 3, 1, 0}}, 4};
    file.Coins = game::CoinsSystem::SaveData{99};
    file.Upgrades = game::UpgradeSystem::SaveData{{{"Village", 1, 2, 3}}};
    file.Income = game::AFKIncome::SaveData{5};
    file.Worlds = game::WorldsController::SaveData{{}, 0};
    file.RateUs = game::RateUsScreen::SaveData{};
    return nlohmann::ordered_json::parse(game::SaveFileJson(file));
}

// Only a whole save comes in from outside; the reason names the first part
// that is missing or wrong.
TEST(SaveFileTest, AnImportedSaveMustBeWhole)
{
    std::string reason;
    ASSERT_TRUE(game::ParseWholeSave(WholeSave().dump(), reason)) << reason;

    const auto without = [](const char* record, const char* field = nullptr)
    {
        nlohmann::ordered_json json = WholeSave();
        field == nullptr ? json.erase(record) : json[record].erase(field);
        return json.dump();
    };
    nlohmann::ordered_json entry = WholeSave();
    entry["UpgradeSystem"]["WorldUpgrades"][0].erase("Workers");
    nlohmann::ordered_json nulled = WholeSave();
    nulled["AFKIncome"] = nullptr;
    const struct
    {
        std::string Json;
        const char* Reason;
    } cases[] = {
        {"{}", R"(the record "Time" is missing)"},
        {R"({"game_seconds":60,"levels_won":3,"coins":120,"seed":1})", R"(the record "Time" is missing)"},
        {"[1]", "the text is not a JSON object"},
        {"{", "the text is not JSON"},
        {without("RateUs"), R"(the record "RateUs" is missing)"},
        {nulled.dump(), R"(the record "AFKIncome" is missing)"},
        {without("LevelsSystem", "TotalLevelsPassed"),
         R"("LevelsSystem": the field "TotalLevelsPassed" is missing)"},
        {entry.dump(), R"("UpgradeSystem": "WorldUpgrades"[0]: the field "Workers" is missing)"},
        {R"({"Time":1,"LevelsSystem":[]})", R"("LevelsSystem" must be an object)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Json);
        reason.clear();
        EXPECT_FALSE(game::ParseWholeSave(c.Json, reason));
        EXPECT_EQ(reason, c.Reason);
    }
    // Whole, but a field of the wrong kind: the record's own reader names it.
    nlohmann::ordered_json typed = WholeSave();
    typed["CoinsSystem"]["Coins"] = "many";
    EXPECT_FALSE(game::ParseWholeSave(typed.dump(), reason));
    EXPECT_EQ(reason, R"("CoinsSystem": "Coins" must be a whole number)");
    // The game's own reader stays lenient for files it wrote.
    EXPECT_TRUE(game::ParseSaveFile("{}"));
}

// Counts and times the reader takes never overflow what is done with them
// later: past any play they are held at a bound that leaves room to go on.
TEST(SaveFileTest, ExtremeNumbersAreHeldInRange)
{
    nlohmann::ordered_json json = WholeSave();
    json["LevelsSystem"]["TotalLevelsPassed"] = INT32_MAX;
    json["LevelsSystem"]["WorldsState"][0]["CurrentLevelIndex"] = INT32_MAX - 1;
    json["LevelsSystem"]["WorldsState"][0]["CurrentLevelPiecesCount"] = INT32_MIN;
    json["UpgradeSystem"]["WorldUpgrades"][0]["Workers"] = INT32_MAX;
    std::string reason;
    for (const std::int64_t leave : {INT64_MIN, std::int64_t{-1}, INT64_MAX})
    {
        json["AFKIncome"]["LeaveTime"] = leave;
        const std::optional<game::SaveFile> file = game::ParseWholeSave(json.dump(), reason);
        ASSERT_TRUE(file) << reason;
        EXPECT_GE(file->Income->LeaveTime, 0);
        EXPECT_LE(file->Income->LeaveTime, game::savejson::MaxTicks);
        EXPECT_LE(file->Levels->TotalLevelsPassed, game::savejson::MaxCount);
        const auto& state = file->Levels->WorldsState[0];
        EXPECT_LE(std::int64_t{state.PrevCycle} + state.CurrentLevelIndex + 2, INT32_MAX);
        EXPECT_GE(state.CurrentLevelPiecesCount, -game::savejson::MaxCount);
        EXPECT_LE(file->Upgrades->WorldUpgrades[0].Workers, game::savejson::MaxCount);
    }
}

} // namespace
