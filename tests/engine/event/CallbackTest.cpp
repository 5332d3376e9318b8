/*
 * Checks how a callback keeps the function inside it, and what identity and target it reports.
 * Small test functors report copies and calls through pointers to counters in the test, so the
 * numbers stay readable whichever copy of the functor runs. Equality between callbacks is used as
 * evidence too: a copy equals its source, and an assignment that failed must leave the target
 * equal to a copy taken before.
 */
#include "engine/event/Callback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

// Counts the copies made of it; Padding decides whether a callback keeps it
// inline or on the heap.
template <std::size_t Padding>
struct Counted
{
    // Copies share the two counters, which must outlive every callback that holds this functor.
    int* Copies;
    int* Calls;
    std::array<char, Padding> Pad{};

    Counted(int* copies, int* calls) : Copies(copies), Calls(calls) {}
    Counted(const Counted& other) : Copies(other.Copies), Calls(other.Calls), Pad(other.Pad) { ++*Copies; }
    // Moves are left uncounted, so the copy counter rises only when the function is really copied.
    Counted(Counted&& other) noexcept = default;
    void operator()() const { ++*Calls; }
};

// Run once for each way of storing the function, since moving has to work differently for the two.
template <std::size_t Padding>
void ExpectMovesWithoutCopying()
{
    int copies = 0;
    int calls = 0;
    engine::Action original(Counted<Padding>(&copies, &calls));
    // Whatever storing the functor cost is taken as the baseline; only copies made after this
    // point count against moving.
    const int copiesToMake = copies;

    engine::Action moved(std::move(original));
    engine::Action assigned;
    assigned = std::move(moved);
    EXPECT_EQ(copies, copiesToMake) << "padding " << Padding;
    EXPECT_FALSE(original) << "padding " << Padding;
    EXPECT_FALSE(moved) << "padding " << Padding;
    assigned();
    EXPECT_EQ(calls, 1) << "padding " << Padding;

    engine::Action copy = assigned; // a copy still copies, and equals its source
    EXPECT_EQ(copies, copiesToMake + 1);
    EXPECT_EQ(copy, assigned);
    copy();
    EXPECT_EQ(calls, 2);
}

TEST(CallbackTest, MovingTakesTheStoredFunctionWithoutCopyingIt)
{
    ExpectMovesWithoutCopying<8>();   // kept inline
    ExpectMovesWithoutCopying<200>(); // kept on the heap
}

// Declaring the copy constructor leaves this type without a move constructor, so even a move from
// a temporary goes through the copy and can throw.
struct ThrowsOnCopy
{
    bool* Throw;
    int* Calls;
    std::array<char, 64> Pad{}; // on the heap
    ThrowsOnCopy(bool* shouldThrow, int* calls) : Throw(shouldThrow), Calls(calls) {}
    ThrowsOnCopy(const ThrowsOnCopy& other) : Throw(other.Throw), Calls(other.Calls)
    {
        if (*Throw)
        {
            throw std::runtime_error("copy refused");
        }
    }
    void operator()() const { ++*Calls; }
};

TEST(CallbackTest, ACopyAssignmentThatThrowsLeavesTheTargetAsItWas)
{
    // Must be false while the source is built, because storing the functor may already copy it.
    bool shouldThrow = false;
    int throwingCalls = 0;
    const engine::Action source(ThrowsOnCopy(&shouldThrow, &throwingCalls));
    int keptCalls = 0;
    engine::Action target([&] { ++keptCalls; });
    // A copy shares its source's identity, so comparing with it later shows whether the target was
    // replaced.
    const engine::Action before = target;

    shouldThrow = true;
    EXPECT_THROW(target = source, std::runtime_error);
    ASSERT_EQ(target, before);
    target();
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(throwingCalls, 0);

    shouldThrow = false;
    target = source;
    target();
    EXPECT_EQ(throwingCalls, 1);
    EXPECT_EQ(keptCalls, 1);
}

TEST(CallbackTest, CallbacksMadeOnManyThreadsAreAllDistinct)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 50000;
    std::vector<std::vector<std::uint64_t>> identities(Threads);
    // Holds the threads until all four have arrived, so that they create callbacks at the same
    // time.
    std::latch start(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                start.arrive_and_wait();
                // Each thread writes to its own vector, so no lock is needed; the vectors are read
                // only after the joins.
                auto& out = identities[t];
                out.reserve(PerThread);
                for (int i = 0; i < PerThread; ++i)
                {
                    out.push_back(engine::Action([] {}).Identity());
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    std::vector<std::uint64_t> all;
    for (const auto& some : identities)
    {
        all.insert(all.end(), some.begin(), some.end());
    }
    // Sorting puts equal numbers side by side, so one pass over neighbours finds a duplicate among
    // all 200000.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two callbacks got the same identity";
}

struct Bound : engine::Object
{
    void Hit() {}
};
struct Plain
{
    void Hit() {}
};

TEST(CallbackTest, TheTargetIsTheBoundObjectWhileItLives)
{
    EXPECT_EQ(engine::Action([] {}).Target(), nullptr) << "a lambda has none";
    Plain plain;
    EXPECT_EQ(engine::Action::Bind(&plain, &Plain::Hit).Target(), nullptr) << "nor has a plain class";
    // Declared outside the block so that it outlives the object it is bound to.
    engine::Action copy;
    {
        Bound bound;
        const engine::Action action = engine::Action::Bind(&bound, &Bound::Hit);
        EXPECT_EQ(action.Target(), &bound);
        copy = action;
        EXPECT_EQ(copy.Target(), &bound);
    }
    EXPECT_EQ(copy.Target(), nullptr) << "gone with its object";
}

} // namespace
