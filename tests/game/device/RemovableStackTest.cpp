/*
 * Checks a stack that can also drop an item from its middle: the exact texts of its errors, and
 * the order left after a removal.
 */
#include "game/device/RemovableStack.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

TEST(RemovableStackTest, ErrorsCarryTheirExactMessages)
{
    game::RemovableStack<int> stack;
    try
    {
        stack.Pop();
        FAIL() << "Pop on an empty stack must fail";
    }
    catch (const game::InvalidOperationError& error)
    {
        EXPECT_STREQ(error.what(), "InvalidOperation_EmptyRemovableStack");
    }
    stack.Push(7);
    stack.Push(8);
    // With 2 items the valid indexes are 0 and 1, so 2 is the first one past the end and -1 the
    // first one below.
    for (const int index : {5, 2, -1})
    {
        try
        {
            (void)stack.Peek(index);
            FAIL() << "Peek(" << index << ") on 2 items must fail";
        }
        catch (const game::InvalidOperationError& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      "Tried to get element " + std::to_string(index) + ", but I only have 2");
        }
    }
}

TEST(RemovableStackTest, RemovesTheFirstEqualItemFromTheBottom)
{
    game::RemovableStack<int> stack;
    for (const int item : {1, 2, 1, 3})
    {
        stack.Push(item);
    }
    // 1, 2, 1, 3 becomes 2, 1, 3: only the lowest 1 goes, and Peek with an index counts from the
    // bottom.
    EXPECT_TRUE(stack.Remove(1));
    EXPECT_EQ(stack.Peek(0), 2);
    EXPECT_EQ(stack.Peek(1), 1);
    EXPECT_FALSE(stack.Remove(9));
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Peek(), 1);
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
}

} // namespace
