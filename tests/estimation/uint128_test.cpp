// The 128-bit pair of words that 32-bit targets use, against the compiler's own 128-bit type.
#include "estimation/uint128.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace estimation {
namespace {

#if defined(__SIZEOF_INT128__)

__extension__ using Native = unsigned __int128;

Uint128Pair pair_of(Native v) {
    return (Uint128Pair(static_cast<std::uint64_t>(v >> 64)) << 64) +
           Uint128Pair(static_cast<std::uint64_t>(v));
}

void expect_same(Uint128Pair pair, Native native, const char* what) {
    EXPECT_EQ(static_cast<std::uint64_t>(pair), static_cast<std::uint64_t>(native)) << what;
    EXPECT_EQ(static_cast<std::uint64_t>(pair >> 64), static_cast<std::uint64_t>(native >> 64))
        << what;
}

TEST(Uint128Pair, ComputesAsTheBuiltInType) {
    std::mt19937_64 random(20261221);
    const std::vector<std::uint64_t> edges = {
        0, 1, 2, 0xFFFF'FFFFu, 0x1'0000'0000u, 0x8000'0000'0000'0000u, ~std::uint64_t{0}};
    const auto word = [&](int i) { return i < 7 ? edges[static_cast<std::size_t>(i)] : random(); };
    for (int i = 0; i < 2000; ++i) {
        const Native a = (Native{word(i % 9)} << 64) | word((i / 9) % 9);
        const Native b = (Native{word((i / 3) % 9)} << 64) | word(i % 11 < 9 ? i % 11 : 3);
        const Uint128Pair pa = pair_of(a);
        const Uint128Pair pb = pair_of(b);
        expect_same(pa + pb, a + b, "+");
        expect_same(pa - pb, a - b, "-");
        expect_same(pa * pb, a * b, "*");
        expect_same(pa & pb, a & b, "&");
        const int shift = i % 128;
        expect_same(pa << shift, a << shift, "<<");
        expect_same(pa >> shift, a >> shift, ">>");
        const auto divisor = static_cast<std::uint32_t>(word(i % 13 < 7 ? i % 13 : 8)) | 1u;
        expect_same(pa / divisor, a / divisor, "/");
        expect_same(pa % divisor, a % divisor, "%");
        EXPECT_EQ(pa < pb, a < b);
        EXPECT_EQ(pa <= pb, a <= b);
        EXPECT_EQ(pa == pb, a == b);
        EXPECT_TRUE(pa == pa);
    }
}

#endif

} // namespace
} // namespace estimation
