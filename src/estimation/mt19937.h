// MT19937, word for word the generator std::mt19937 defines, with the state regenerated in one pass
// and without a data-dependent branch (the library's twist branches on a random bit).
#pragma once

#include <array>
#include <cstdint>

namespace estimation {

namespace point_loop_detail {
struct GeneratorAccess;
}

class Mt19937 {
public:
    static constexpr std::size_t state_size = 624;
    static constexpr std::uint32_t default_seed = 5489;

    explicit Mt19937(std::uint32_t seed = default_seed) { this->seed(seed); }

    // The reference seeding recurrence (multiplier 1812433253).
    void seed(std::uint32_t seed) {
        state_[0] = seed;
        for (std::uint32_t i = 1; i < state_size; ++i)
            state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
        index_ = state_size;
    }

    std::uint32_t operator()() {
        if (index_ == state_size)
            regenerate();
        return temper(state_[index_++]);
    }

    // The tempering of an output, in the standard's names; the vector paths temper by these too.
    static constexpr int tempering_u = 11;
    static constexpr int tempering_s = 7;
    static constexpr std::uint32_t tempering_b = 0x9D2C'5680u;
    static constexpr int tempering_t = 15;
    static constexpr std::uint32_t tempering_c = 0xEFC6'0000u;
    static constexpr int tempering_l = 18;

    static constexpr std::uint32_t temper(std::uint32_t y) {
        y ^= y >> tempering_u;
        y ^= (y << tempering_s) & tempering_b;
        y ^= (y << tempering_t) & tempering_c;
        return y ^ (y >> tempering_l);
    }

    // Replaces all 624 words by the next 624 untempered ones.
    void regenerate() {
        regenerate(state_);
        index_ = 0;
    }

    // How the regeneration xor-s the matrix into an odd word: masked, as matrix ^ (matrix &
    // ((y & 1) - 1)), which g++ 12 and 14 both vectorise as ands, an add and xors; or multiplied,
    // as (y & 1) x matrix, for vectors with a 32-bit multiply (AVX2), where it is one instruction
    // less. g++ 14 makes the plainer matrix & -(y & 1) a multiply either way, and SSE2 has none:
    // made of shifts and adds, it made the SSE2 path's generator take half as long again.
    enum class OddTerm { masked, multiplied };

    // Inlined into a function with wider vectors, the compiler vectorises it for them: every loop
    // but the few single words runs a multiple of eight words, so no vector loop needs a remainder.
    template <OddTerm Term = OddTerm::masked>
    [[gnu::always_inline]] static void regenerate(std::array<std::uint32_t, state_size>& state) {
        constexpr std::size_t shift = 397;
        constexpr std::size_t near_end = state_size - shift; // 227: then the far words wrap round
        constexpr std::size_t vector_end = near_end / 8 * 8; // 224
        std::uint32_t* s = state.data();
        for (std::size_t i = 0; i < vector_end; ++i)
            s[i] = twist<Term>(s[i], s[i + 1], s[i + shift]);
        for (std::size_t i = vector_end; i < near_end; ++i)
            s[i] = twist<Term>(s[i], s[i + 1], s[i + shift]);
        // the far words from here on are the ones already regenerated
        constexpr std::size_t wrapped_end = near_end + (state_size - 1 - near_end) / 8 * 8; // 619
        for (std::size_t i = near_end; i < wrapped_end; ++i)
            s[i] = twist<Term>(s[i], s[i + 1], s[i - near_end]);
        for (std::size_t i = wrapped_end; i < state_size - 1; ++i)
            s[i] = twist<Term>(s[i], s[i + 1], s[i - near_end]);
        s[state_size - 1] = twist<Term>(s[state_size - 1], s[0], s[shift - 1]);
    }

    // One word of the regeneration: from the word, its successor, and the word 397 further on.
    template <OddTerm Term = OddTerm::masked>
    static constexpr std::uint32_t twist(std::uint32_t current, std::uint32_t next,
                                         std::uint32_t far) {
        constexpr std::uint32_t matrix = 0x9908'B0DFu;
        const std::uint32_t y = (current & 0x8000'0000u) | (next & 0x7FFF'FFFFu);
        if constexpr (Term == OddTerm::multiplied)
            return far ^ (y >> 1) ^ ((y & 1u) * matrix);
        const std::uint32_t even = (y & 1u) - 1u; // all ones for an even y, else 0
        return far ^ (y >> 1) ^ matrix ^ (matrix & even);
    }

    // How many of the current words have been read.
    std::size_t index() const { return index_; }

private:
    friend point_loop_detail::GeneratorAccess; // only the point loop works on the words directly

    alignas(64) std::array<std::uint32_t, state_size> state_{};
    std::size_t index_ = state_size;
};

} // namespace estimation
