/*
 * Reads a stored building, builds it as game objects and describes those again, checking that
 * nothing is lost on the way and that pieces are handed out in the stored order.
 */
#include "game/content/BuildingFile.h"
#include "engine/core/Engine.h"
#include "game/content/ContentJson.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/Piece.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const fs::path TestData = fs::path(CW_GAME_TEST_DATA_DIR);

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
    game::DestroyedObject& building = game::BuildBuilding(description, engine.Scenes().TemplateScene());
    // Both descriptions go through the same writer, so a difference in the text means a difference
    // in the data.
    EXPECT_EQ(game::BuildingFileText(game::DescribeBuilding(building)), game::BuildingFileText(description));
    // Index 2 heads the taking order, so the first piece asked for is this one.
    EXPECT_EQ(building.GetPiece()->GetGameObject().Name(), "Voxel_0_2_0");
    EXPECT_FLOAT_EQ(building.GetPiece()->ScaleInHands, 0.4f);
}

} // namespace
