/*
 * Tests loading, checking and installing game content, mostly by breaking it on purpose. A
 * ContentTest copies the assets into its own temporary folder, the test edits a file there,
 * LoadContent or CheckContent runs on the copy, and HasError looks for the expected file, entry
 * and problem. Two parameter tables drive this: one replaces worlds.json whole, the other patches
 * a single spot in a shipped file. The remaining tests compare building files with their sources
 * and take a building from file to live object and back to text.
 */
#include "game/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneLibrary.h"
#include "game/content/BuildingFile.h"
#include "game/content/BuildingSource.h"
#include "game/content/ContentInstaller.h"
#include "game/content/ContentJson.h"
#include "game/flow/DestroyedObject.h"
#include "platform/FileName.h"
#include "platform/headless/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

namespace fs = std::filesystem;

const fs::path RepoAssets = fs::path(CW_ASSETS_DIR);
const fs::path TestData = fs::path(CW_GAME_TEST_DATA_DIR);

std::string ReadText(const fs::path& path)
{
    // Building files are compared as exact text, so line endings must arrive as they are on disk.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    // An output stream does not create missing folders, so they have to exist before it opens the
    // file.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of the game's assets that a test then breaks.
struct ContentTest : ::testing::Test
{
    // Assets is already set here, because member initialisers run before the constructor body.
    // Without the recursive option, subfolders such as scenes and buildings would not be copied.
    ContentTest() { fs::copy(RepoAssets, Assets, fs::copy_options::recursive); }

    // File and entry must match exactly, so an empty entry matches only an error without one. The
    // problem needs to contain just the given part, which leaves the rest of the message free to
    // change.
    bool HasError(const game::ContentErrors& errors, const std::string& file, const std::string& entry,
                  const std::string& problemPart) const
    {
        for (const auto& error : errors)
        {
            if (error.File == file && error.Entry == entry &&
                error.Problem.find(problemPart) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    // Must stay declared before Assets, whose initialiser calls Folder.Path(); members are
    // initialised in declaration order.
    platform::TempFolder Folder;
    fs::path Assets = Folder.Path() / "assets";
};

TEST_F(ContentTest, TheGamesContentPassesAndInstallsItsBuildings)
{
    std::ostringstream out;
    EXPECT_EQ(game::CheckContent(RepoAssets, out), 0) << out.str();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and whatever follows the world count is left open.
    EXPECT_EQ(out.str().rfind("Content OK: 10 worlds", 0), 0u) << out.str();

    const game::ContentLoadResult content = game::LoadContent(RepoAssets);
    ASSERT_TRUE(content.Ok());
    engine::Engine engine;
    const std::vector<game::WorldData> worlds = game::InstallContent(content.Data, engine);
    ASSERT_EQ(worlds.size(), 10u);
    EXPECT_EQ(worlds[1].Name, "Harbor");
    EXPECT_EQ(worlds[1].OpenCost, 10000u);
    ASSERT_EQ(worlds[0].Levels.size(), 4u);
    const game::DestroyedObject* hut = worlds[0].Levels[0].Get();
    ASSERT_NE(hut, nullptr);
    // Each entry of TakingOrder stands for one piece, so the installed object must hold as many
    // pieces as the order has entries.
    EXPECT_EQ(hut->PiecesCount(), static_cast<int>(content.Data.Buildings.at("Hut").TakingOrder.size()));
    EXPECT_EQ(engine.Scenes().FindFirstActive<game::DestroyedObject>(), nullptr)
        << "templates stay out of lookups";
}

// One full replacement of worlds.json and the error it must cause. File can be another file than
// the one replaced, since the loader also checks files against each other.
struct BreakCase
{
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits.
    const char* Name;
    const char* WorldsJson; // replaces worlds.json
    const char* File;
    const char* Entry;
    const char* Problem;
};

// ContentTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base and make the fixture ambiguous.
class ContentErrorTest : public ContentTest, public ::testing::WithParamInterface<BreakCase>
{
};

TEST_P(ContentErrorTest, NamesTheFileTheEntryAndTheProblem)
{
    WriteText(Assets / "worlds.json", GetParam().WorldsJson);
    const game::ContentLoadResult result = game::LoadContent(Assets);
    // The expected error only has to be among those found, as one broken list can upset other
    // checks too. The lambda that joins all errors runs only when the expectation fails.
    EXPECT_TRUE(HasError(result.Errors, GetParam().File, GetParam().Entry, GetParam().Problem)) << [&]
    {
        std::string all;
        for (const auto& e : result.Errors)
        {
            all += e.ToString() + "\n";
        }
        return all;
    }();
}

// Builds one world entry by joining adjacent string literals, so both arguments must be literals
// and levels must be a complete JSON array. WORLD("Village", "[\"Hut\"]") yields an entry named
// Village with the level list ["Hut"].
#define WORLD(name, levels)                                                                                  \
    R"({ "Name": ")" name R"(", "Icon": "I", "LevelsCount": 3, "OpenCost": 0, "Levels": )" levels " }"

// Names that lead to files are checked in two ways: their form (empty, "..", path separators) and
// whether the scene or building file exists. NotJson expects an empty entry because parsing fails
// before there is an entry to name. UpgradesChecked has a well-formed worlds.json, and its error
// appears in upgrades.json because that file does not cover Village2.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentErrorTest,
    ::testing::Values(
        BreakCase{"NoWorlds", R"({ "Worlds": [] })", "worlds.json", "Worlds", "at least one"},
        BreakCase{"NotJson", R"({ "Worlds": [ )", "worlds.json", "", "not valid JSON"},
        BreakCase{"Duplicate",
                  "{\"Worlds\": [" WORLD("Village", "[\"Hut\"]") "," WORLD("Village", "[\"Hut\"]") "]}",
                  "worlds.json", "Worlds[1].Name", "unique"},
        BreakCase{"NoScene", "{\"Worlds\": [" WORLD("Moon", "[\"Hut\"]") "]}", "worlds.json",
                  "Worlds[0].Name", "scenes/Moon.json"},
        BreakCase{"EmptyLevels", "{\"Worlds\": [" WORLD("Village", "[]") "]}", "worlds.json",
                  "Worlds[0].Levels", "non-empty"},
        BreakCase{"MissingBuilding", "{\"Worlds\": [" WORLD("Village", "[\"Castle\"]") "]}", "worlds.json",
                  "Worlds[0].Levels[0]", "buildings/Castle.json"},
        BreakCase{"PathInName", "{\"Worlds\": [" WORLD("../Village", "[\"Hut\"]") "]}", "worlds.json",
                  "Worlds[0].Name", "\"..\""},
        BreakCase{"SeparatorInName", "{\"Worlds\": [" WORLD("sub/Village", "[\"Hut\"]") "]}", "worlds.json",
                  "Worlds[0].Name", "path separator"},
        BreakCase{"EmptyName", "{\"Worlds\": [" WORLD("", "[\"Hut\"]") "]}", "worlds.json", "Worlds[0].Name",
                  "empty"},
        BreakCase{"PathInBuilding", "{\"Worlds\": [" WORLD("Village", "[\"../../etc/passwd\"]") "]}",
                  "worlds.json", "Worlds[0].Levels[0]", "\"..\""},
        BreakCase{"BadCount",
                  R"({"Worlds": [{ "Name": "Village", "Icon": "I", "LevelsCount": 0, "OpenCost": 0,
                  "Levels": ["Hut"] }]})",
                  "worlds.json", "Worlds[0].LevelsCount", "from 1 up"},
        BreakCase{"Typo", R"({"Worlds": [{ "Name": "Village", "Icon": "I", "LevelCount": 3, "LevelsCount": 3,
                  "OpenCost": 0, "Levels": ["Hut"] }]})",
                  "worlds.json", "Worlds[0].LevelCount", "unknown field"},
        BreakCase{"UpgradesChecked",
                  "{\"Worlds\": [" WORLD("Village", "[\"Hut\"]") "," WORLD("Harbor", "[\"Hut\"]") "," WORLD(
                      "Quarry", "[\"Hut\"]") "," WORLD("Village2", "[\"Hut\"]") "]}",
                  "upgrades.json", "WorldUpgrades", "Village2"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One edit of one shipped file: the first `From` in it becomes `To`.
struct PatchCase
{
    const char* Name;
    // Serves both as the path below Assets and as the file name expected in the error, so it is
    // written with forward slashes.
    const char* File;
    // Spacing counts, because this is matched as plain text. In Hut.json, "Position": with a space
    // finds the building's own position, while "Position": without one finds that of the first
    // piece.
    const char* From;
    const char* To;
    // Empty when the error concerns the file as a whole, as with a parse failure or a scene the
    // component rejects.
    const char* Entry; // of the error, in File
    const char* Problem;
};

// The patched numbers sit just past different limits. 18446744073709551616 is 2^64, one more than
// an unsigned 64-bit integer holds, and 1e39 exceeds the largest float, about 3.4e38, though a
// double holds it. 1e400 exceeds even a double, so the JSON parser itself fails and the error has
// no entry.
class ContentPatchTest : public ContentTest, public ::testing::WithParamInterface<PatchCase>
{
};

TEST_P(ContentPatchTest, NamesTheFileTheEntryAndTheProblem)
{
    const PatchCase& c = GetParam();
    std::string text = ReadText(Assets / c.File);
    const std::size_t at = text.find(c.From);
    // Stops the test when a shipped file no longer contains the text to patch; replace would
    // otherwise throw on npos.
    ASSERT_NE(at, std::string::npos) << c.From << " not in " << c.File;
    // The length of From is what gets cut out, so To may be longer or shorter and the text around
    // it stays intact.
    WriteText(Assets / c.File, text.replace(at, std::string(c.From).size(), c.To));
    const game::ContentLoadResult result = game::LoadContent(Assets);
    std::string all;
    for (const auto& e : result.Errors)
    {
        all += e.ToString() + "\n";
    }
    EXPECT_TRUE(HasError(result.Errors, c.File, c.Entry, c.Problem)) << all;
}

// Numbers that do not fit their field, and scene fields that only the
// component that reads them can judge.
INSTANTIATE_TEST_SUITE_P(
    Fields, ContentPatchTest,
    ::testing::Values(
        PatchCase{"CoinAmountTooLarge", "worlds.json", R"("OpenCost": 10000)", R"("OpenCost": 1e23)",
                  "Worlds[1].OpenCost", "too large"},
        PatchCase{"CoinAmountBeyond64Bits", "worlds.json", R"("OpenCost": 10000)",
                  R"("OpenCost": 18446744073709551616)", "Worlds[1].OpenCost", "too large"},
        PatchCase{"CountTooLarge", "worlds.json", R"("LevelsCount": 14)",
                  R"("LevelsCount": 18446744073709551615)", "Worlds[1].LevelsCount", "too large"},
        PatchCase{"CountNotWhole", "worlds.json", R"("LevelsCount": 14)", R"("LevelsCount": 1.5)",
                  "Worlds[1].LevelsCount", "whole number"},
        PatchCase{"FloatTooLarge", "buildings/Hut.json", R"("ScaleInHands":0.4)", R"("ScaleInHands":1e39)",
                  "Pieces[0].ScaleInHands", "too large"},
        PatchCase{"VectorTooLarge", "buildings/Hut.json", R"("Position": [0.0,0.0,-2.0])",
                  R"("Position": [0.0,1e39,0.0])", "Position", "too large"},
        PatchCase{"PieceFarOutsideTheBuilding", "buildings/Hut.json", R"("Position":[-0.5,0.25,-0.5])",
                  R"("Position":[10000.0,0.25,-0.5])", "Pieces[0].Position", "can never be reached"},
        PatchCase{"NumberBeyondAnyRange", "worlds.json", R"("OpenCost": 10000,)", R"("OpenCost": 1e400,)", "",
                  "number overflow"},
        PatchCase{"SceneNumberBeyondAnyRange", "scenes/Harbor.json", R"("position": [0, -0.05, -4])",
                  R"("position": [0, 1e400, -4])", "", "number overflow"},
        PatchCase{"PriceTooLarge", "upgrades.json", R"("Price": 10)", R"("Price": 1e23)",
                  "WorldUpgrades[0].SpeedLevels[0].Price", "too large"},
        PatchCase{"SpeedTooLarge", "upgrades.json", R"("Speed": 2.5)", R"("Speed": 1e39)",
                  "WorldUpgrades[0].SpeedLevels[0].Speed", "too large"},
        PatchCase{"SceneFieldMisspelt", "scenes/Harbor.json", R"("color")", R"("colour")", "",
                  "unknown field 'colour'"},
        PatchCase{"SceneShapeUnknown", "scenes/Harbor.json", R"("shape": "Box")", R"("shape": "Bx")", "",
                  "unknown shape 'Bx'"},
        PatchCase{"SceneColorTooLarge", "scenes/Harbor.json", R"("color": [0.85, 0.80, 0.60])",
                  R"("color": [1e39, 0.80, 0.60])", "", "too large"},
        PatchCase{"ScenePositionTooLarge", "scenes/Harbor.json", R"("position": [0, -0.05, -4])",
                  R"("position": [0, 1e39, -4])", "", "too large"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Content names follow the scene library's rule, length included: a name
// content accepts is one the library loads, and a longer one is reported,
// not handed to the file system.
TEST_F(ContentTest, WorldNamesFollowTheSceneLibrarysLengthCap)
{
    // Exactly at the cap, so this name must still be accepted; the 300 characters of the next one
    // are clearly over it.
    const std::string longest(platform::MaxFileNameLength, 'W');
    const std::string tooLong(300, 'W');
    // A world needs a scene file of the same name. Without this copy the long name would be
    // reported for its missing scene, and the check on Worlds[1].Name below would fail for the
    // wrong reason.
    fs::copy_file(Assets / "scenes" / "Village.json", Assets / "scenes" / (longest + ".json"));
    // WORLD joins literals only, so the two entries whose names are made at run time are spelled
    // out here.
    WriteText(Assets / "worlds.json",
              "{\"Worlds\": [" WORLD("Village", "[\"Hut\"]") ", { \"Name\": \"" + longest +
                  R"(", "Icon": "I", "LevelsCount": 3, "OpenCost": 0, "Levels": ["Hut"] })" +
                  ", { \"Name\": \"" + tooLong +
                  R"(", "Icon": "I", "LevelsCount": 3, "OpenCost": 0, "Levels": ["Hut"] })" + "]}");
    const game::ContentLoadResult result = game::LoadContent(Assets);
    std::string all;
    for (const auto& e : result.Errors)
    {
        all += e.ToString() + "\n";
        // Only errors on the longest allowed name count against the test; errors about other
        // entries or files do not matter here.
        EXPECT_NE(e.Entry, "Worlds[1].Name") << e.ToString();
    }
    EXPECT_TRUE(HasError(result.Errors, "worlds.json", "Worlds[2].Name", "longer than 200")) << all;
    // Asks the scene library about the same two names, so a cap changed on one side alone shows up
    // here.
    EXPECT_TRUE(engine::SceneLibrary::IsValidName(longest));
    EXPECT_FALSE(engine::SceneLibrary::IsValidName(tooLong));
}

TEST_F(ContentTest, BrokenBuildingAndSceneFilesAreReportedAndCheckFailsWithEveryError)
{
    // Holds two faults: a position with two numbers instead of three, and a taking order that asks
    // for piece 3 when index 0 is the only one. With the unknown component type in the scene
    // below, that makes the three errors expected at the end.
    WriteText(Assets / "buildings" / "Hut.json",
              R"({ "Name": "Hut", "Pieces": [ { "Name": "a", "Position": [0, 0], "ScaleInHands": 0.4 } ],
                   "TakingOrder": [0, 3] })");
    WriteText(Assets / "scenes" / "Harbor.json",
              R"({ "objects": [ { "name": "x", "components": [ { "type": "Nope" } ] } ] })");
    std::ostringstream out;
    // The result is 1 although there are three errors: it signals failure and is not a count.
    EXPECT_EQ(game::CheckContent(Assets, out), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("buildings/Hut.json: Pieces[0].Position: expected three numbers"), std::string::npos)
        << text;
    EXPECT_NE(text.find("buildings/Hut.json: TakingOrder[1]: expected the index of a piece"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("scenes/Harbor.json"), std::string::npos) << text;
    EXPECT_NE(text.find("3 content errors"), std::string::npos) << text;
}

TEST(BuildingFileTest, CommittedTemplatesAreWhatTheToolMakesFromTheirSources)
{
    for (const fs::path& folder : {RepoAssets, TestData})
    {
        for (const auto& entry : fs::directory_iterator(folder / "building-sources"))
        {
            game::ContentErrors errors;
            nlohmann::json json;
            game::BuildingSource source;
            ASSERT_TRUE(
                game::content::ReadJsonFile(entry.path(), entry.path().filename().string(), json, errors));
            ASSERT_TRUE(game::ParseBuildingSource(json, "source", source, errors)) << errors.at(0).ToString();
            engine::Engine engine;
            game::BuildingDescription prepared;
            std::string error;
            ASSERT_TRUE(game::PrepareBuilding(source, engine, prepared, error)) << error;
            // A stale file is a non-fatal failure, so the loop goes on and names other stale files
            // too. A source that cannot be read, parsed or prepared ends the test at once.
            EXPECT_EQ(game::BuildingFileText(prepared),
                      ReadText(folder / "buildings" / entry.path().filename()))
                << entry.path() << " is stale: run cw_prepare_building --all";
        }
    }
}

TEST(BuildingFileTest, PreparedStackIsTakenTopFirstAndRoundTrips)
{
    game::ContentErrors errors;
    nlohmann::json json;
    ASSERT_TRUE(
        game::content::ReadJsonFile(TestData / "buildings" / "Stack.json", "Stack.json", json, errors));
    game::BuildingDescription description;
    ASSERT_TRUE(game::ParseBuilding(json, "Stack.json", description, errors));
    EXPECT_EQ(description.TakingOrder, (std::vector<int>{2, 1, 0}));

    engine::Engine engine;
    // Takes the description to live objects and back. Comparing the two as file text covers
    // exactly what a building file stores.
    game::DestroyedObject& building = game::BuildBuilding(description, engine.Scenes().TemplateScene());
    EXPECT_EQ(game::BuildingFileText(game::DescribeBuilding(building)), game::BuildingFileText(description));
    // The check on TakingOrder looked at parsed data; this one asks the built object which piece
    // it hands out first.
    EXPECT_EQ(building.GetPiece()->GetGameObject().Name(), "Voxel_0_2_0");
    EXPECT_FLOAT_EQ(building.GetPiece()->ScaleInHands, 0.4f);
}

TEST(BuildingFileTest, SourceErrorsNameTheEntry)
{
    // The palette defines only "a", so the row "ab" fails on its second character and the error
    // names the row: layer 0, row 0. The box has an x size of 0, and its error names Size as a
    // whole, not the component.
    const nlohmann::json json = nlohmann::json::parse(
        R"({ "Name": "X", "Palette": { "a": [1, 0, 0] }, "Layers": [ ["ab"] ], "Boxes": [ { "At": [0, 0, 0], "Size": [0, 1, 1] } ] })");
    game::BuildingSource source;
    game::ContentErrors errors;
    EXPECT_FALSE(game::ParseBuildingSource(json, "X.json", source, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Entry, "Layers[0][0]");
    EXPECT_EQ(errors[1].Entry, "Boxes[0].Size");
}

} // namespace
