#include "engine/core/StableVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine
{
namespace
{

// Growing across many blocks moves nothing: references taken early still
// name their elements, and every index reads what was put there.
TEST(StableVectorTest, ElementsStayWhereTheyAreWhileItGrows)
{
    StableVector<std::string, 2> strings; // blocks of four
    std::vector<std::string*> taken;
    for (int i = 0; i < 37; ++i)
    {
        std::string& made = strings.emplace_back();
        EXPECT_TRUE(made.empty()) << "a new element is default-made";
        made = "element " + std::to_string(i);
        taken.push_back(&made);
    }
    ASSERT_EQ(strings.size(), 37u);
    for (std::size_t i = 0; i < taken.size(); ++i)
    {
        EXPECT_EQ(&strings[i], taken[i]);
        EXPECT_EQ(strings[i], "element " + std::to_string(i));
    }
}

} // namespace
} // namespace engine
