/*
 * Checks the rate-us save record's JSON form: a missing or null status reads as -1, whole numbers
 * survive exactly and everything else is rejected.
 */
#include "game/ui/RateUsScreen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using Record = game::RateUsScreen::SaveData;

TEST(RateUsScreenTest, SaveRecordReadsStrictlyAndDefaultsToNeverAnswered)
{
    EXPECT_EQ(Record{}.Status, -1);
    EXPECT_EQ(nlohmann::json::parse("{}").get<Record>().Status, -1);
    EXPECT_EQ(nlohmann::json::parse(R"({"Status":null})").get<Record>().Status, -1);
    EXPECT_EQ(nlohmann::json::parse(R"({"Status":0})").get<Record>().Status, 0);
    // The largest signed 64-bit value; a detour through double would round it.
    EXPECT_EQ(nlohmann::json::parse(R"({"Status":9223372036854775807})").get<Record>().Status,
              9223372036854775807);
    EXPECT_EQ(nlohmann::json(Record{{}, 638400000000000000}).dump(), R"({"Status":638400000000000000})");
    // A string, a fraction, a boolean, and one more than the 64-bit maximum, which must throw and
    // not wrap.
    for (const char* malformed : {R"({"Status":"0"})", R"({"Status":1.5})", R"({"Status":true})",
                                  R"({"Status":9223372036854775808})"})
    {
        EXPECT_THROW(nlohmann::json::parse(malformed).get<Record>(), game::SaveRecordError) << malformed;
    }
}

} // namespace
