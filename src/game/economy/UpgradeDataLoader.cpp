/*
 * Turns the text of the upgrade file into tables per world and collects the problems on the way.
 * LoadUpgradeData reads the file and hands its text to ParseUpgradeData, which checks the outer
 * shape, walks the entries and finally compares the names it met with the world list. Only an
 * unreadable file, invalid JSON or a wrong outer shape ends the work early; a bad entry, table or
 * step is recorded and the walk goes on. A Checker writes straight into the Errors of the result
 * being built.
 */
#include "game/economy/UpgradeDataLoader.h"

#include "engine/scene/JsonNumber.h"
#include "platform/common/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>

namespace game
{

namespace
{

using Json = nlohmann::json;

class Checker
{
public:
    explicit Checker(ContentErrors& errors) : m_Errors(errors) {}

    // The entry is a path into the JSON, such as WorldUpgrades[2].SpeedLevels[0].Price, which
    // callers build up piece by piece as they descend.
    void Fail(std::string entry, std::string problem)
    {
        m_Errors.push_back(
            ContentError{std::string(UpgradeDataFileName), std::move(entry), std::move(problem)});
    }

    // Records one error and returns false if the price is missing or unfit. ReadTable ignores the
    // return value, because the recorded error already marks the whole result as unusable.
    bool ReadPrice(const Json& step, const std::string& entry, std::uint64_t& price)
    {
        const auto it = step.find("Price");
        if (it == step.end())
        {
            Fail(entry, "has no \"Price\"; every step needs the price of the level after it");
            return false;
        }
        const engine::NumberFit fit = engine::ReadWhole(*it, price);
        // Tested apart from the other misfits so that the message can name the upper limit instead
        // of asking for a whole number.
        if (fit == engine::NumberFit::TooLarge)
        {
            Fail(entry + ".Price", "too large: a coin amount is at most " + std::to_string(UINT64_MAX));
            return false;
        }
        if (fit != engine::NumberFit::Fits)
        {
            Fail(entry + ".Price", "must be a whole number of coins from 0 up, found " + it->dump());
            return false;
        }
        return true;
    }

    // Returns an empty list if the table itself is missing, not a list or empty. A step that is
    // not an object is skipped, so the steps after it move down one place in the vector; the
    // messages use the JSON index i and still point at the right step.
    template <class Step>
    std::vector<Step> ReadTable(const Json& world, const std::string& worldEntry, const char* key)
    {
        std::vector<Step> steps;
        const std::string entry = worldEntry + "." + key;
        const auto it = world.find(key);
        if (it == world.end() || !it->is_array())
        {
            Fail(entry, "is missing; it must be a list of steps");
            return steps;
        }
        if (it->empty())
        {
            Fail(entry, "is empty; a table needs at least one step (level 1)");
            return steps;
        }
        for (std::size_t i = 0; i < it->size(); ++i)
        {
            const Json& json = (*it)[i];
            const std::string stepEntry = entry + "[" + std::to_string(i) + "]";
            if (!json.is_object())
            {
                Fail(stepEntry, "must be an object such as {\"Price\": 100}");
                continue;
            }
            Step step;
            ReadPrice(json, stepEntry, step.Price);
            // Only UpgradeSpeedStep has a Speed member. With a plain if, the assignment below
            // would not compile for UpgradeStep.
            if constexpr (std::is_same_v<Step, UpgradeSpeedStep>)
            {
                const auto speed = json.find("Speed");
                float value = 0.0f;
                // A missing Speed is treated as NotANumber, which keeps the end iterator from
                // being dereferenced and gives the same message as a value of the wrong type.
                const engine::NumberFit fit =
                    speed == json.end() ? engine::NumberFit::NotANumber : engine::ReadFloat(*speed, value);
                if (fit == engine::NumberFit::TooLarge)
                {
                    Fail(stepEntry + ".Speed", "too large: numbers here lie between -3.4e38 and 3.4e38");
                }
                else if (fit != engine::NumberFit::Fits || !(value > 0.0f))
                {
                    Fail(stepEntry + ".Speed", "must be a number above 0 (the worker speed at this level)");
                }
                else
                {
                    step.Speed = value;
                }
            }
            // A step with a bad Price or Speed is still added, and the loop carries on to check
            // the steps after it.
            steps.push_back(step);
        }
        return steps;
    }

private:
    // A reference, so the error list has to outlive the Checker.
    ContentErrors& m_Errors;
};

} // namespace

UpgradeDataLoadResult ParseUpgradeData(std::string_view jsonText, const std::vector<std::string>& worldNames)
{
    UpgradeDataLoadResult result;
    Checker check(result.Errors);

    // The last argument turns exceptions off: malformed text gives a discarded value, which is
    // tested next, rather than a throw.
    const Json root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (root.is_discarded())
    {
        check.Fail("(file)", "is not valid JSON");
        return result;
    }
    // For a root that is not an object, the end iterator stands in. The test below then fails on
    // is_object first, so list is dereferenced only when it points at a real member.
    const auto list = root.is_object() ? root.find("WorldUpgrades") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array())
    {
        check.Fail("WorldUpgrades", "is missing; the file must be an object {\"WorldUpgrades\": [ ... ]}");
        return result;
    }

    std::vector<WorldUpgradeData> worlds;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const Json& json = (*list)[i];
        const std::string entry = "WorldUpgrades[" + std::to_string(i) + "]";
        if (!json.is_object())
        {
            check.Fail(entry, "must be an object with WorldName and three tables");
            continue;
        }
        WorldUpgradeData world;
        const auto name = json.find("WorldName");
        if (name == json.end() || !name->is_string() || name->get<std::string>().empty())
        {
            check.Fail(entry + ".WorldName", "must be the world's name as in the world list");
        }
        else
        {
            world.WorldName = name->get<std::string>();
            // insert reports false in second if the name was already there. With two "Village"
            // entries the second one gets the error, and its tables are still checked below.
            if (!seen.insert(world.WorldName).second)
            {
                check.Fail(entry + ".WorldName",
                           "\"" + world.WorldName +
                               "\" already has tables earlier in the list; only the first would be used");
            }
        }
        // Read even if the name was rejected, so mistakes in the tables show up in the same pass.
        world.SpeedLevels = check.ReadTable<UpgradeSpeedStep>(json, entry, "SpeedLevels");
        world.WorkersLevels = check.ReadTable<UpgradeStep>(json, entry, "WorkersLevels");
        world.StrengthLevels = check.ReadTable<UpgradeStep>(json, entry, "StrengthLevels");
        worlds.push_back(std::move(world));
    }

    // Only names accepted above are in seen, so an entry whose WorldName is misspelt or not a
    // string also leaves its world reported here. The check runs one way: an entry for a name
    // outside worldNames raises no error.
    for (const std::string& worldName : worldNames)
    {
        if (!seen.contains(worldName))
        {
            check.Fail("WorldUpgrades",
                       "has no entry for world \"" + worldName +
                           "\"; every world needs its own tables, WorldName spelt exactly as in "
                           "the world list");
        }
    }

    // Assigned even if errors were recorded, so filled tables alone do not mean that the file
    // passed.
    result.Data = UpgradeData(std::move(worlds));
    return result;
}

UpgradeDataLoadResult LoadUpgradeData(const std::filesystem::path& assetsDir,
                                      const std::vector<std::string>& worldNames)
{
    const std::optional<std::string> text = platform::ReadWholeFile(assetsDir / UpgradeDataFileName);
    if (!text)
    {
        UpgradeDataLoadResult result;
        // The temporary Checker is gone after this statement, but its message stays in
        // result.Errors.
        Checker(result.Errors)
            .Fail("(file)", "cannot be read from " + (assetsDir / UpgradeDataFileName).string() +
                                "; the upgrade tables of every world belong there");
        return result;
    }
    return ParseUpgradeData(*text, worldNames);
}

} // namespace game
