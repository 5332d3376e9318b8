/*
 * Converts the save record to JSON text and back, with two levels of strictness on the way in.
 * SaveFileJson and ParseSaveFile use the pair Write and Read, which handle one record under one
 * key, so the key strings in both must stay the same. ParseWholeSave first walks the raw JSON
 * against the WholeSave table and then runs ParseSaveFile for the values; the first pass is needed
 * because Read quietly fills a missing record with defaults. Errors inside a record travel as
 * SaveRecordError and become a reason string in ParseSaveFile.
 */
#include "game/persistence/SaveFile.h"

#include "game/core/SaveJson.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace game
{

namespace
{

using Json = nlohmann::ordered_json;

// An absent service leaves its key in the file with null, so the set and order of keys stay the
// same from save to save.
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
    // Filled before the lookup, so that a record without an entry still comes back as a default
    // one; SaveSystem dereferences all six records without testing them.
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
        throw SaveRecordError(what + ": " + error.what());
    }
}

// The keys every record of a whole save holds, in the order they are written.
struct RecordKeys
{
    const char* Record;
    std::initializer_list<const char*> Fields;
    // The array field whose entries are records themselves, and their keys.
    const char* ListField = nullptr;
    std::initializer_list<const char*> EntryFields = {};
};

// Has to follow the field names the services write: a name added here makes ParseWholeSave refuse
// an older save without it, while ParseSaveFile on its own does not consult the table.
const RecordKeys WholeSave[] = {
    {"LevelsSystem",
     {"WorldsState", "TotalLevelsPassed"},
     "WorldsState",
     {"WorldName", "CurrentLevelPiecesCount", "CurrentLevelIndex", "PrevCycle"}},
    {"CoinsSystem", {"Coins"}},
    {"UpgradeSystem", {"WorldUpgrades"}, "WorldUpgrades", {"WorldName", "Speed", "Workers", "Strength"}},
    {"AFKIncome", {"LeaveTime"}},
    {"WorldsController", {"OpenWorldsCount"}},
    {"RateUs", {"Status"}},
};

bool Has(const Json& object, const char* key)
{
    // null counts as missing because Write stores it for an absent service; a save made while one
    // was absent is therefore not a whole save.
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

// Empty when every record and field of a whole save is there.
std::string FirstMissingPart(const Json& root)
{
    if (!root.is_object())
    {
        return "the text is not a JSON object";
    }
    if (!Has(root, "Time"))
    {
        return "the record \"Time\" is missing";
    }
    for (const RecordKeys& keys : WholeSave)
    {
        const std::string record = std::string("\"") + keys.Record + "\"";
        if (!Has(root, keys.Record))
        {
            return "the record " + record + " is missing";
        }
        // The Has test above must come first: operator[] on a const JSON object has no defined
        // result for a key that is not there.
        const Json& json = root[keys.Record];
        if (!json.is_object())
        {
            return record + " must be an object";
        }
        for (const char* field : keys.Fields)
        {
            if (!Has(json, field))
            {
                return record + ": the field \"" + field + "\" is missing";
            }
        }
        if (keys.ListField == nullptr || !json[keys.ListField].is_array())
        {
            continue; // a wrong kind is named by the record's own reader
        }
        const Json& list = json[keys.ListField];
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            for (const char* field : keys.EntryFields)
            {
                // An entry that is not an object is passed over here and left to ParseSaveFile.
                // For a second world without its speed the text reads: "UpgradeSystem":
                // "WorldUpgrades"[1]: the field "Speed" is missing.
                if (list[i].is_object() && !Has(list[i], field))
                {
                    return record + ": \"" + keys.ListField + "\"[" + std::to_string(i) + "]: the field \"" +
                           field + "\" is missing";
                }
            }
        }
    }
    return {};
}

} // namespace

std::string SaveFileJson(const SaveFile& file, int indent)
{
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
    // With exceptions switched off, bad text gives a discarded value instead of a throw, which the
    // catch below would not take.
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

namespace game
{

std::optional<SaveFile> ParseWholeSave(std::string_view jsonText, std::string& reason)
{
    const Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded())
    {
        reason = "the text is not JSON";
        return std::nullopt;
    }
    if (std::string missing = FirstMissingPart(root); !missing.empty())
    {
        reason = std::move(missing);
        return std::nullopt;
    }
    return ParseSaveFile(jsonText, &reason);
}

} // namespace game
