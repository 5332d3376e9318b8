/*
 * Checks that committed building files match what their sources produce, and that a faulty source
 * is reported entry by entry. Each source passes through ReadJsonFile, ParseBuildingSource,
 * PrepareBuilding and BuildingFileText, and the text is compared with the file of the same name
 * under buildings. The tests share nothing but constant paths and can run in any order.
 */
#include "game/content/BuildingSource.h"
#include "engine/core/Engine.h"
#include "game/content/BuildingFile.h"
#include "game/content/ContentJson.h"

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
    // Binary mode stops newline translation from hiding or causing a difference in the comparison.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(BuildingSourceTest, CommittedTemplatesAreWhatTheToolMakesFromTheirSources)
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
            // A new engine for each source keeps leftovers of one building out of the next.
            engine::Engine engine;
            game::BuildingDescription prepared;
            std::string error;
            ASSERT_TRUE(game::PrepareBuilding(source, engine, prepared, error)) << error;
            EXPECT_EQ(game::BuildingFileText(prepared),
                      ReadText(folder / "buildings" / entry.path().filename()))
                << entry.path() << " is stale: run cw_prepare_building --all";
        }
    }
}

TEST(BuildingSourceTest, SourceErrorsNameTheEntry)
{
    const nlohmann::json json = nlohmann::json::parse(
        R"({ "Name": "X", "Palette": { "a": [1, 0, 0] }, "Layers": [ ["ab"] ], "Boxes": [ { "At": [0, 0, 0], "Size": [0, 1, 1] } ] })");
    game::BuildingSource source;
    game::ContentErrors errors;
    EXPECT_FALSE(game::ParseBuildingSource(json, "X.json", source, errors));
    // Two errors show that parsing goes on after the first fault. The assertion also guards the
    // indexing below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Entry, "Layers[0][0]");
    EXPECT_EQ(errors[1].Entry, "Boxes[0].Size");
}

} // namespace
