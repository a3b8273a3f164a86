#include "../support/int128.h"
#include "estimation/mt19937.h"
#include "estimation/random.h"
#include "estimation/tick_count.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

namespace estimation {
namespace {

TEST(Mt19937, EqualsTheStandardGeneratorForAnySeed) {
    for (const std::uint32_t seed : {0u, 1u, 5489u, 20261221u, 0x8000'0000u, 0xFFFF'FFFFu}) {
        Mt19937 mine(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 3 * 624 + 7; ++i)
            ASSERT_EQ(mine(), reference()) << "seed " << seed << ", output " << i;
    }
}

TEST(Mt19937, KnownAnswer) {
    Mt19937 generator; // the default seed, 5489
    std::uint32_t output = 0;
    for (int i = 0; i < 10000; ++i)
        output = generator();
    EXPECT_EQ(output, 4123659995u);
}

struct Mapping {
    std::uint32_t u;
    std::int64_t n;
    std::int64_t expected;
};

TEST(Random, MapsTheOutputOntoTheRange) {
    const std::vector<Mapping> cases = {
        {0, 10, 0},
        {0xFFFF'FFFFu, 10, 9},
        {0x8000'0000u, 10, 5},
        {0x1234'5678u, 0, 0},
        {0xFFFF'FFFFu, 1, 0},
        {0xFFFF'FFFFu, -5, -4}, // n < 0 is first increased by one
        {0, -5, 0},
        {1, -5, -1}, // floor, not truncation
        {0xFFFF'FFFFu, -1, 0},
        {0xFFFF'FFFFu, 2147483647, 2147483646},
        {0xFFFF'FFFFu, -2147483647 - 1, -2147483647},
        {0xFFFF'FFFFu, 4294967294, 4294967293},   // 2R for R = 2^31 - 1
        {0xFFFF'FFFFu, -4294967296, -4294967295}, // 2R for R = -2^31
    };
    for (const auto& [u, n, expected] : cases)
        EXPECT_EQ(random_mapping(u, n), expected) << u << " x " << n;
}

TEST(Random, MappingIsTheFloorOfTheExactProduct) {
    using testing_support::int128;
    std::mt19937_64 bits(7);
    for (int i = 0; i < 100000; ++i) {
        const auto u = static_cast<std::uint32_t>(bits());
        const auto n = static_cast<std::int64_t>(bits() % 8'589'934'593u) - 4'294'967'296; // +-2^32
        std::int64_t m = n < 0 ? n + 1 : n;
        const int128 product = int128{u} * m;
        const auto expected = static_cast<std::int64_t>(product >> 32); // arithmetic: floor
        ASSERT_EQ(random_mapping(u, n), expected) << u << " x " << n;
    }
}

std::uint32_t fixed_tick() {
    return 12345;
}

TEST(Random, RandomizeSeedsFromTheMillisecondCounter) {
    set_tick_source(&fixed_tick);
    Randomize();
    std::mt19937 reference(12345);
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t u = reference();
        ASSERT_EQ(Random(200), static_cast<std::int64_t>((std::uint64_t{u} * 200) >> 32));
    }
    set_tick_source(nullptr);
}

TEST(TickCount, CountsMillisecondsSinceBoot) {
    // Read between two looks at the boot clock, the counter lies between them however long the
    // machine takes in between (unsigned differences: the counter may wrap).
    const std::uint32_t before = milliseconds_since_boot();
    const std::uint32_t tick = tick_count();
    const std::uint32_t after = milliseconds_since_boot();
    EXPECT_LE(tick - before, after - before);
}

// Seconds, microseconds or a counter that stands still would all seed the generator, so the unit
// is checked against the standard clock. Windows' counter moves in steps of about 16 ms, Wine's in
// steps of 1 ms.
TEST(TickCount, AdvancesInMilliseconds) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint32_t first = milliseconds_since_boot();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::uint32_t ticks = milliseconds_since_boot() - first;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_GE(ticks, 100u - 20u);
    EXPECT_LE(ticks, static_cast<std::uint32_t>(elapsed.count()) + 20u);
}

} // namespace
} // namespace estimation
