/*
 * Builds a Content from the assets folder by running a fixed list of steps that share one Content
 * and one error list. The world list comes first, as it names the templates and scenes that later
 * steps look for; these are then built in trial scenes to bring out problems that reading alone
 * does not show. Damaged entries are mostly kept, marked by an empty name or by their file's label
 * in the error list, so that later steps can pass over them and still check the rest. CheckContent
 * runs the same load and turns the outcome into text and a result of 0 or 1.
 */
#include "game/content/ContentLoader.h"

#include "engine/scene/SceneFile.h"
#include "game/content/BuildingFile.h"
#include "game/content/BuildingQuickRead.h"
#include "game/content/ContentJson.h"
#include "game/content/SceneComponents.h"
#include "game/content/TrialScene.h"
#include "game/economy/UpgradeDataLoader.h"
#include "platform/FileName.h"

#include <exception>
#include <ostream>
#include <set>
#include <system_error>

namespace game
{

namespace
{

// Template errors are filed under this string and CheckTemplates looks them up by it, so both
// sides must take it from here.
std::string BuildingLabel(std::string_view name)
{
    return std::string(BuildingsFolderName) + "/" + std::string(name) + ".json";
}

std::string SceneLabel(std::string_view name)
{
    return std::string(ScenesFolderName) + "/" + std::string(name) + ".json";
}

void LoadWorlds(Content& content, ContentErrors& errors)
{
    nlohmann::json json;
    if (!content::ReadJsonFile(content.AssetsDir / WorldsFileName, WorldsFileName, json, errors))
    {
        return;
    }
    const auto worlds = json.is_object() ? json.find("Worlds") : json.end();
    // Nothing below can work without the list, so one error ends the step. Worlds then stays empty
    // and the later steps have no world to work on.
    if (!json.is_object() || worlds == json.end() || !worlds->is_array() || worlds->empty())
    {
        errors.push_back(
            {WorldsFileName, "Worlds", "expected a non-empty list of worlds; the game needs at least one"});
        return;
    }
    content::FieldReader(json, WorldsFileName, "", errors).RejectUnknown({"Worlds"});

    // Holds accepted names only: a name refused by CheckFileName is not entered, so its repeat is
    // reported for its form again, not as a duplicate.
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < worlds->size(); ++i)
    {
        const std::string entry = "Worlds[" + std::to_string(i) + "]";
        const nlohmann::json& item = (*worlds)[i];
        if (!item.is_object())
        {
            errors.push_back({WorldsFileName, entry, "expected an object"});
            continue;
        }
        const content::FieldReader reader(item, WorldsFileName, entry, errors);
        WorldDescription world;
        if (reader.String("Name", world.Name, true))
        {
            if (const std::string problem = platform::CheckFileName(world.Name); !problem.empty())
            {
                reader.Fail("Name", "'" + world.Name + "': " + problem);
                // The empty name marks the world as already reported: CheckWorldScenes skips it
                // and never forms a path from a refused name.
                world.Name.clear();
            }
            else if (!names.insert(world.Name).second)
            {
                reader.Fail("Name",
                            "'" + world.Name + "' is used by an earlier world; world names must be unique");
            }
        }
        reader.String("Icon", world.Icon, true);
        reader.Int("LevelsCount", world.LevelsCount, true, 1);
        reader.UInt64("OpenCost", world.OpenCost, true);
        // Levels is read by hand below but must be listed here, or each world would be reported
        // for an unknown field.
        reader.RejectUnknown({"Name", "Icon", "LevelsCount", "OpenCost", "Levels"});

        const nlohmann::json* levels = reader.Find("Levels");
        if (levels == nullptr || !levels->is_array() || levels->empty())
        {
            reader.Fail("Levels", "expected a non-empty list of building names");
        }
        else
        {
            for (std::size_t l = 0; l < levels->size(); ++l)
            {
                const std::string levelEntry = reader.EntryOf("Levels") + "[" + std::to_string(l) + "]";
                const nlohmann::json& level = (*levels)[l];
                if (!level.is_string())
                {
                    errors.push_back({WorldsFileName, levelEntry, "expected a building name"});
                    // Drops only this level; the good names around it stay, so LoadBuildings can
                    // still check their templates.
                    continue;
                }
                const std::string name = level.get<std::string>();
                if (const std::string problem = platform::CheckFileName(name); !problem.empty())
                {
                    errors.push_back({WorldsFileName, levelEntry, "'" + name + "': " + problem});
                    continue;
                }
                world.Levels.push_back(name);
            }
        }
        // Added even when some fields were refused, so that its scene and buildings are checked in
        // the same run. The errors already recorded keep the result from being Ok.
        content.Worlds.push_back(std::move(world));
    }
}

void LoadBuildings(Content& content, ContentErrors& errors)
{
    for (std::size_t i = 0; i < content.Worlds.size(); ++i)
    {
        const WorldDescription& world = content.Worlds[i];
        for (std::size_t l = 0; l < world.Levels.size(); ++l)
        {
            const std::string& name = world.Levels[l];
            // A template is read only the first time its name turns up: two worlds that both list
            // Hut and Tower cause two reads for four level slots.
            if (content.Buildings.contains(name))
            {
                continue;
            }
            const std::filesystem::path path = content.AssetsDir / BuildingsFolderName / (name + ".json");
            std::error_code ec;
            // The error_code overload does not throw, so a path that cannot be examined counts as
            // a missing file.
            if (!std::filesystem::is_regular_file(path, ec))
            {
                errors.push_back({WorldsFileName,
                                  "Worlds[" + std::to_string(i) + "].Levels[" + std::to_string(l) + "]",
                                  "building '" + name + "' not found: every level needs a template file " +
                                      BuildingLabel(name) + " (made with cw_prepare_building)"});
                // The key stops later uses of the name from being reported again. The empty Name
                // makes CheckTemplates skip the entry, which its `broken` set could not do, as
                // this error is filed under worlds.json.
                content.Buildings.emplace(name, BuildingDescription{}); // reported once
                continue;
            }
            BuildingDescription building;
            // The quick read takes a sound file; anything else is read the
            // full way, which names what is wrong.
            const std::optional<std::string> text =
                content::ReadContentText(path, BuildingLabel(name), errors);
            nlohmann::json json;
            // Evaluated left to right: without text, ReadContentText has already reported the
            // file; a successful quick read saves the JSON parse; otherwise ParseJsonText reports
            // bad syntax, and only well-formed JSON reaches ParseBuilding.
            if (text && !QuickReadBuilding(*text, building) &&
                content::ParseJsonText(*text, BuildingLabel(name), json, errors))
            {
                ParseBuilding(json, BuildingLabel(name), building, errors);
            }
            content.Buildings.emplace(name, std::move(building));
        }
    }
}

// A scene file's error as a content error: the scene reader names the file
// itself, the entry and the problem follow.
ContentError SceneError(const std::string& label, const std::string& error)
{
    const std::string prefix = label + ": ";
    // Searching back from position 0 can match only at the very start, so this is a prefix test.
    // With the label scenes/Village.json, "scenes/Village.json: bad shape" becomes "bad shape"; a
    // text without the prefix passes unchanged.
    return {label, "", error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error};
}

void CheckWorldScenes(Content& content, ContentErrors& errors)
{
    // Comes before the loop because CheckTypes and Instantiate need the component types to be
    // known.
    RegisterSceneComponents();
    for (std::size_t i = 0; i < content.Worlds.size(); ++i)
    {
        const std::string& name = content.Worlds[i].Name;
        if (name.empty())
        {
            continue; // its name was reported
        }
        const std::filesystem::path path = content.AssetsDir / ScenesFolderName / (name + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
        {
            errors.push_back(
                {WorldsFileName, "Worlds[" + std::to_string(i) + "].Name",
                 "scene '" + name + "' not found: every world needs a scene file " + SceneLabel(name)});
            continue;
        }
        // Built as a load would build it, so every component reads its fields now.
        engine::SceneDescription scene;
        std::string error;
        if (!engine::SceneFile::Read(path, SceneLabel(name), scene, error) ||
            !engine::SceneFile::CheckTypes(scene, SceneLabel(name), error))
        {
            errors.push_back(SceneError(SceneLabel(name), error));
            continue;
        }
        // A fresh scene for each world, so that one world's objects are not there when the next is
        // built.
        TrialScene trial;
        if (!engine::SceneFile::Instantiate(scene, trial.Scene(), SceneLabel(name), error))
        {
            errors.push_back(SceneError(SceneLabel(name), error));
        }
    }
}

// Every template that read without an error, built as the game will build it.
void CheckTemplates(Content& content, ContentErrors& errors)
{
    // Collected by file label from the steps run so far, so a template with a reported problem is
    // not built from half-read data.
    std::set<std::string, std::less<>> broken;
    for (const ContentError& error : errors)
    {
        broken.insert(error.File);
    }
    TrialScene trial;
    for (const auto& [name, building] : content.Buildings)
    {
        if (building.Name.empty() || broken.contains(BuildingLabel(name)))
        {
            continue; // missing or broken: reported already
        }
        // A throw becomes an error for this template alone, and the remaining ones are still
        // built.
        try
        {
            BuildBuilding(building, trial.Scene());
        }
        catch (const std::exception& e)
        {
            errors.push_back(
                {BuildingLabel(name), "", std::string("the template could not be built: ") + e.what()});
        }
    }
}

void LoadUpgrades(Content& content, ContentErrors& errors)
{
    if (content.Worlds.empty())
    {
        return; // nothing to check the tables against
    }
    UpgradeDataLoadResult upgrades = LoadUpgradeData(content.AssetsDir, content.WorldNames());
    errors.insert(errors.end(), upgrades.Errors.begin(), upgrades.Errors.end());
    content.Upgrades = std::move(upgrades.Data);
}

} // namespace

// Keeps the order of Worlds, one name for each entry; a world whose name was refused gives an
// empty string.
std::vector<std::string> Content::WorldNames() const
{
    std::vector<std::string> names;
    for (const WorldDescription& world : Worlds)
    {
        names.push_back(world.Name);
    }
    return names;
}

const std::vector<ContentStep>& ContentSteps()
{
    // The order carries the dependencies: LoadBuildings follows the level names in Worlds,
    // CheckTemplates needs the templates and the errors from reading them, and CheckWorldScenes
    // and LoadUpgrades need the world names. The list is built on the first call and kept, so the
    // returned reference stays valid.
    static const std::vector<ContentStep> steps = {LoadWorlds, LoadBuildings, CheckTemplates,
                                                   CheckWorldScenes, LoadUpgrades};
    return steps;
}

ContentLoadResult LoadContent(const std::filesystem::path& assetsDir)
{
    ContentLoadResult result;
    result.Data.AssetsDir = assetsDir;
    for (const ContentStep& step : ContentSteps())
    {
        // Errors do not end the loop, so one run gathers the problems of all steps.
        step(result.Data, result.Errors);
    }
    return result;
}

int CheckContent(const std::filesystem::path& assetsDir, std::ostream& out)
{
    const ContentLoadResult result = LoadContent(assetsDir);
    if (!result.Ok())
    {
        for (const ContentError& error : result.Errors)
        {
            out << error.ToString() << '\n';
        }
        out << result.Errors.size() << (result.Errors.size() == 1 ? " content error" : " content errors")
            << " in " << assetsDir.string() << '\n';
        return 1;
    }
    std::size_t levels = 0;
    for (const WorldDescription& world : result.Data.Worlds)
    {
        levels += world.Levels.size();
    }
    // Buildings counts distinct templates and `levels` counts their uses: Levels of [Hut, Tower]
    // and [Hut] give 2 buildings in 3 level slots. The world count also serves as the scene count,
    // because without errors each world has its own scene.
    out << "Content OK: " << result.Data.Worlds.size() << " worlds, " << result.Data.Buildings.size()
        << " buildings in " << levels << " level slots, " << result.Data.Worlds.size()
        << " world scenes, upgrade tables (" << assetsDir.string() << ")\n";
    return 0;
}

} // namespace game
