// A run allocates nothing per point: counted by replacing the global allocation functions, in an
// executable of its own so that nothing else is measured.
#include "components/raster.h"
#include "estimation/run.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::size_t allocations = 0;
}

// Kept out of line: inlined into callers, they would look to the compiler like malloc paired with
// delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

std::size_t allocations_of_run(const char* radius, const char* count) {
    components::Raster raster(200, 200);
    const std::size_t before = allocations;
    const auto texts = estimation::run_estimation(radius, count, raster);
    static_cast<void>(texts);
    return allocations - before;
}

// The texts allocate a few dozen times at most, whatever N; a million points add nothing.
TEST(Allocations, DoNotGrowWithTheNumberOfPoints) {
    for (const char* radius : {"100", "46341", "-30"}) {
        EXPECT_LT(allocations_of_run(radius, "10"), 100u) << radius;
        EXPECT_LT(allocations_of_run(radius, "1000000"), 100u) << radius;
    }
}

} // namespace
