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

// The whole family, single and array, throwing and not: whatever one of them allocates, one of
// these frees with free(). (A sanitizer's own functions for the forms left out, GoogleTest's
// new (std::nothrow) among them, would be paired with free() here, which it reports.) Kept out of
// line: inlined into callers, they would look to the compiler like malloc paired with delete.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = operator new(size, std::nothrow))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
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
