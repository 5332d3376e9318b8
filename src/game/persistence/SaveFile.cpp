/*
 * Converts the whole save record to JSON text and back. Write and Read each handle one service's
 * record under its key and leave the fields to that record's own to_json or from_json. A
 * SaveRecordError from any record ends the parse with nullopt, so the caller never receives a
 * partly read file.
 */
#include "game/persistence/SaveFile.h"

#include "game/core/SaveJson.h"

#include <nlohmann/json.hpp>

namespace game
{

namespace
{

using Json = nlohmann::ordered_json;

template <class Record>
void Write(Json& root, const char* key, const std::optional<Record>& record)
{
    if (record)
    {
        Json json;
        to_json(json, *record);
        root[key] = std::move(json);
    }
    else
    {
        root[key] = nullptr;
    }
}

template <class Record>
void Read(const Json& root, const char* key, std::optional<Record>& record)
{
    // Created before the lookup, so a missing key leaves a default record and not an empty
    // optional.
    record.emplace();
    const Json* json = savejson::Find(root, key);
    if (json == nullptr)
    {
        return;
    }
    const std::string what = std::string("\"") + key + "\"";
    savejson::RequireObject(*json, what);
    try
    {
        from_json(*json, *record);
    }
    catch (const SaveRecordError& error)
    {
        // Rethrown with the key in front, so the message tells which service's record was
        // malformed.
        throw SaveRecordError(what + ": " + error.what());
    }
}

} // namespace

std::string SaveFileJson(const SaveFile& file, int indent)
{
    // ordered_json keeps insertion order, so the order of the calls below is the order of keys in
    // the text.
    Json root = Json::object();
    root["Time"] = file.Time;
    Write(root, "LevelsSystem", file.Levels);
    Write(root, "CoinsSystem", file.Coins);
    Write(root, "UpgradeSystem", file.Upgrades);
    Write(root, "AFKIncome", file.Income);
    Write(root, "WorldsController", file.Worlds);
    Write(root, "RateUs", file.RateUs);
    // World names come from content: never let a stray byte make the save fail.
    return root.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<SaveFile> ParseSaveFile(std::string_view jsonText, std::string* error)
{
    // The false argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded())
    {
        if (error != nullptr)
        {
            *error = "the text is not JSON";
        }
        return std::nullopt;
    }
    try
    {
        savejson::RequireObject(root, "the save record");
        // Filled locally and returned only after every read has succeeded.
        SaveFile file;
        savejson::ReadInteger(root, "Time", file.Time);
        Read(root, "LevelsSystem", file.Levels);
        Read(root, "CoinsSystem", file.Coins);
        Read(root, "UpgradeSystem", file.Upgrades);
        Read(root, "AFKIncome", file.Income);
        Read(root, "WorldsController", file.Worlds);
        Read(root, "RateUs", file.RateUs);
        return file;
    }
    catch (const SaveRecordError& failure)
    {
        if (error != nullptr)
        {
            *error = failure.what();
        }
    }
    return std::nullopt;
}

} // namespace game
