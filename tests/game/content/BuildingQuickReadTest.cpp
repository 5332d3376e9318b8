/*
 * Holds the quick building reader to the full one, which parses the JSON text and then the
 * building. Whatever the quick read takes, the full read must accept and turn into the same
 * description, down to the bits of each number. The quick read may refuse a text, but must then
 * leave its output alone. This is checked on the shipped buildings first, then on a table of small
 * texts, sound and broken.
 */
#include "game/content/BuildingQuickRead.h"

#include "game/content/BuildingFile.h"
#include "game/content/ContentJson.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Compares raw memory, so T must be trivially copyable and free of padding, whose bytes may differ
// between equal values.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Field by field and bit by bit (so -0 against 0 counts as a difference).
void ExpectSame(const game::BuildingDescription& quick, const game::BuildingDescription& full)
{
    EXPECT_EQ(quick.Name, full.Name);
    EXPECT_TRUE(SameBits(quick.Position, full.Position));
    EXPECT_TRUE(SameBits(quick.Rotation, full.Rotation));
    EXPECT_TRUE(SameBits(quick.Scale, full.Scale));
    EXPECT_EQ(quick.TakingOrder, full.TakingOrder);
    // The loop indexes both lists by the length of the first, so unequal lengths must stop here.
    // The assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(quick.Pieces.size(), full.Pieces.size());
    for (std::size_t i = 0; i < quick.Pieces.size(); ++i)
    {
        const game::PieceDescription& a = quick.Pieces[i];
        const game::PieceDescription& b = full.Pieces[i];
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Active, b.Active);
        EXPECT_TRUE(SameBits(a.Position, b.Position));
        EXPECT_TRUE(SameBits(a.Rotation, b.Rotation));
        EXPECT_TRUE(SameBits(a.Scale, b.Scale));
        EXPECT_EQ(a.Shape, b.Shape);
        EXPECT_TRUE(SameBits(a.Color, b.Color));
        EXPECT_TRUE(SameBits(a.ScaleInHands, b.ScaleInHands));
    }
}

// The full read of the text: whether it was sound, and what it made.
bool FullRead(const std::string& text, game::BuildingDescription& out)
{
    game::ContentErrors errors;
    nlohmann::json json;
    // The order matters: the building is parsed only from JSON that was read successfully. A
    // building that parses but leaves an error behind counts as unsound too.
    return game::content::ParseJsonText(text, "b.json", json, errors) &&
           game::ParseBuilding(json, "b.json", out, errors) && errors.empty();
}

// Every shipped building takes the quick way and comes out as the full read makes it.
TEST(BuildingQuickReadTest, EveryShippedBuildingReadsQuicklyAsTheFullReadMakesIt)
{
    int read = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(CW_ASSETS_DIR) / "buildings"))
    {
        SCOPED_TRACE(entry.path().filename().string());
        game::ContentErrors errors;
        const std::optional<std::string> text = game::content::ReadContentText(entry.path(), "b", errors);
        ASSERT_TRUE(text.has_value());
        game::BuildingDescription quick;
        game::BuildingDescription full;
        // Giving up is a failure here, although it is allowed in general: a shipped file must not
        // need the full read.
        ASSERT_TRUE(game::QuickReadBuilding(*text, quick));
        ASSERT_TRUE(FullRead(*text, full));
        ExpectSame(quick, full);
        ++read;
    }
    // Without this, an empty folder would pass with nothing compared.
    EXPECT_GT(read, 0);
}

// Texts around a small sound building: the quick read takes some, gives up on
// others; whenever it takes one, the full read accepts it and makes the same.
TEST(BuildingQuickReadTest, WhatItTakesTheFullReadAcceptsAlikeAndItGivesUpOnTheRest)
{
    const std::string piece0 =
        R"({"Name":"A","Position":[1,0.25,-0.5],"Scale":[0.5,0.5,0.5],"ScaleInHands":0.4})";
    // The taking order is fixed at [0], so this suits buildings of one piece; the case with two
    // pieces spells out its whole text.
    const auto building = [&](const std::string& pieces, const std::string& extra = "")
    { return R"({"Name":"Hut","Pieces":[)" + pieces + R"(],"TakingOrder":[0])" + extra + "}"; };
    // Quick says whether the quick read must take the text. False does not mean that the full read
    // refuses it: an escape in a name, for one, is valid JSON.
    struct Case
    {
        const char* Name;
        std::string Text;
        bool Quick;
    };
    // Several cases sit close to a limit. 3.4028234e38 still fits a float and 1e39 does not;
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds; a position of
    // 2E1, which is 20, is taken while 20.5 is too far. The zeros written as -0 and -0.0 matter
    // because the comparison is by bits, so both readers must agree on the sign.
    const std::vector<Case> cases = {
        {"the smallest", building(piece0), true},
        {"every field, blanks everywhere",
         " {\n\t\"TakingOrder\" : [ 1 , 0 ] ,\r\n \"Name\" : \"Hut\", \"Position\": [0, 0, 0], \"Rotation\": "
         "[0, 0, "
         "0.7071068, 0.7071068], \"Scale\": [2, 2, 2], \"Pieces\": [" +
             piece0 +
             R"(, {"ScaleInHands": 1e-1, "Color": [0.8, 0.7, 0.5], "Shape": "Sphere", "Active": false,)"
             R"( "Rotation": [0, 1, 0, 1], "Scale": [1, 2, 3], "Position": [-0, -0.0, 2E1], "Name": "B"}]} )",
         true},
        {"numbers of every form",
         building(R"({"Name":"A","Position":[-0,1.5e-3,-12.0625],"ScaleInHands":3.4028234e38})"), true},
        {"decimals short and long",
         building(
             R"({"Name":"A","Position":[-0.0,0.1,19.999999999999998],"ScaleInHands":0.30000000000000004})"),
         true},
        {"a whole number beyond 64 bits",
         building(R"({"Name":"A","Position":[18446744073709551616,0,0],"ScaleInHands":1})"), false},
        {"a number beyond float", building(R"({"Name":"A","Position":[0,0,0],"ScaleInHands":1e39})"), false},
        {"a number with a plus", building(R"({"Name":"A","Position":[+1,0,0],"ScaleInHands":1})"), false},
        {"a leading zero", building(R"({"Name":"A","Position":[01,0,0],"ScaleInHands":1})"), false},
        {"a bare point", building(R"({"Name":"A","Position":[1.,0,0],"ScaleInHands":1})"), false},
        {"an escape in a name", building(R"({"Name":"A\u0041","Position":[0,0,0],"ScaleInHands":1})"), false},
        {"a name beyond ASCII", building("{\"Name\":\"\xC3\xA9\",\"Position\":[0,0,0],\"ScaleInHands\":1}"),
         false},
        {"a key twice", building(R"({"Name":"A","Name":"B","Position":[0,0,0],"ScaleInHands":1})"), false},
        {"an unknown field", building(R"({"Name":"A","Position":[0,0,0],"ScaleInHands":1,"Mass":2})"), false},
        {"no name", building(R"({"Position":[0,0,0],"ScaleInHands":1})"), false},
        {"a piece too far", building(R"({"Name":"A","Position":[20.5,0,0],"ScaleInHands":1})"), false},
        {"a piece carried at 0", building(R"({"Name":"A","Position":[0,0,0],"ScaleInHands":0})"), false},
        {"an unknown shape", building(R"({"Name":"A","Position":[0,0,0],"ScaleInHands":1,"Shape":"Cone"})"),
         false},
        {"a colour above 1", building(R"({"Name":"A","Position":[0,0,0],"ScaleInHands":1,"Color":[2,0,0]})"),
         false},
        {"a rotation of zeros",
         building(R"({"Name":"A","Position":[0,0,0],"ScaleInHands":1,"Rotation":[0,0,0,0]})"), false},
        {"two numbers for a position", building(R"({"Name":"A","Position":[0,0],"ScaleInHands":1})"), false},
        {"an order out of range", R"({"Name":"Hut","Pieces":[)" + piece0 + R"(],"TakingOrder":[1]})", false},
        {"an order twice", R"({"Name":"Hut","Pieces":[)" + piece0 + R"(],"TakingOrder":[0,0]})", false},
        {"an order written as 0.0", R"({"Name":"Hut","Pieces":[)" + piece0 + R"(],"TakingOrder":[0.0]})",
         false},
        {"no pieces", R"({"Name":"Hut","Pieces":[],"TakingOrder":[0]})", false},
        {"a trailing comma", building(piece0 + ","), false},
        {"text after the object", building(piece0) + " x", false},
        {"cut short", building(piece0).substr(0, 40), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        game::BuildingDescription quick;
        // A marker to show whether a refused read wrote to the description. It must be a name that
        // no case uses.
        quick.Name = "untouched";
        const bool tookIt = game::QuickReadBuilding(c.Text, quick);
        // Does not stop the test, so a text taken against expectation is still compared with the
        // full read below.
        EXPECT_EQ(tookIt, c.Quick);
        if (tookIt)
        {
            game::BuildingDescription full;
            // Stops the test, since a description from a failed full read would be no measure for
            // the quick one.
            ASSERT_TRUE(FullRead(c.Text, full)) << "the full read refuses what the quick one took";
            ExpectSame(quick, full);
        }
        else
        {
            EXPECT_EQ(quick.Name, "untouched") << "a read given up leaves the description alone";
        }
    }
}

} // namespace
