// The money text against a plain snprintf formatting of the same amounts, and
// the heap allocations it makes. Prints the goal lines
//   goal format_number_allocations: <allocations per text> (goal <= 0) met|missed
//   goal format_number_vs_snprintf: <ours / reference> (goal <= 0.33) met|missed

#include "game/economy/LongExtensions.h"

#include "common/AllocationCounter.h"
#include "common/GoalReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

// Amounts spread over the whole range: every bit length equally often, so
// small counts, thousands, millions ... up to 2^64 - 1 all take their share.
const std::vector<std::uint64_t>& Amounts()
{
    static const std::vector<std::uint64_t> amounts = []
    {
        std::vector<std::uint64_t> values{0, 999, 1000, 999999999, std::numeric_limits<std::uint64_t>::max()};
        std::mt19937_64 random(2024);
        while (values.size() < 4096)
        {
            const int bits = 1 + static_cast<int>(random() % 64);
            values.push_back(random() >> (64 - bits));
        }
        return values;
    }();
    return amounts;
}

// The same text the straightforward way: a logarithm and a power per call
// and snprintf for the "0.##" pattern.
std::string ReferenceMoneyText(std::uint64_t num)
{
    int pow = 0;
    std::uint64_t t = 0;
    if (num != 0)
    {
        pow = static_cast<int>(std::log10(static_cast<float>(num)));
        const auto p = static_cast<std::uint64_t>(std::pow(10.0, std::max(0, pow - 2)));
        t = num / p * p;
    }
    char buffer[32];
    if (pow < 3)
    {
        std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(t));
        return buffer;
    }
    static const char* const Suffixes[] = {"k", "m", "b", "t", "q", "Q", "s", "S", "o", "O"};
    const int row = std::min(pow / 3, 10) - 1;
    const float divisor = std::pow(10.0f, static_cast<float>(3 * (row + 1)));
    int length =
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(static_cast<float>(t) / divisor));
    while (buffer[length - 1] == '0')
    {
        --length;
    }
    if (buffer[length - 1] == '.')
    {
        --length;
    }
    std::string text(buffer, static_cast<std::size_t>(length));
    text += Suffixes[row];
    return text;
}

void BM_FormatNumber(benchmark::State& state)
{
    const auto& amounts = Amounts();
    for (auto _ : state)
    {
        for (std::uint64_t amount : amounts)
        {
            benchmark::DoNotOptimize(game::LongExtensions::FormatNumber(amount));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * amounts.size()));
}
BENCHMARK(BM_FormatNumber);

void BM_ReferenceSnprintf(benchmark::State& state)
{
    const auto& amounts = Amounts();
    for (auto _ : state)
    {
        for (std::uint64_t amount : amounts)
        {
            benchmark::DoNotOptimize(ReferenceMoneyText(amount));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * amounts.size()));
}
BENCHMARK(BM_ReferenceSnprintf);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Allocations of the money text over every amount once (warm first, so a
    // one-time table set-up does not count).
    const auto& amounts = Amounts();
    std::size_t sink = 0;
    for (std::uint64_t amount : amounts)
    {
        sink += game::LongExtensions::FormatNumber(amount).size();
    }
    const std::uint64_t before = bench::AllocationCount();
    for (std::uint64_t amount : amounts)
    {
        sink += game::LongExtensions::FormatNumber(amount).size();
    }
    const double allocationsPerText =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(amounts.size());
    benchmark::DoNotOptimize(sink);

    std::printf("goal format_number_allocations: %.3f (goal <= 0) %s\n", allocationsPerText,
                allocationsPerText <= 0.0 ? "met" : "missed");

    const std::optional<double> ours = reporter.RealTime("BM_FormatNumber");
    const std::optional<double> reference = reporter.RealTime("BM_ReferenceSnprintf");
    if (ours && reference && *reference > 0.0)
    {
        const double ratio = *ours / *reference;
        std::printf("goal format_number_vs_snprintf: %.3f (goal <= 0.33) %s\n", ratio,
                    ratio <= 0.33 ? "met" : "missed");
    }
    return 0;
}
