// The generator alone, as fast as a path produces it: the benchmark's yardstick for the point loop
// (what it cannot beat). A path's Lanes folds its tempered outputs by xor, Lanes::words at a time.
#pragma once

#include "mapping.h"

#include <algorithm>

namespace estimation::point_loop_detail {

// The path's regeneration and tempering over whole blocks (folded into one vector), the words a
// partial block leaves over one by one; the generator is left after the last output.
template <class Path>
[[gnu::always_inline]] inline std::uint32_t generate_alone(Mt19937& generator,
                                                           std::int64_t outputs) {
    using Lanes = typename Path::Lanes;
    auto& state = GeneratorAccess::words(generator);
    Lanes folded;
    std::uint32_t tail = 0;
    for (; outputs > 0; outputs -= static_cast<std::int64_t>(Mt19937::state_size)) {
        Path::regenerate(state);
        const auto block =
            static_cast<std::size_t>(std::min<std::int64_t>(outputs, Mt19937::state_size));
        std::size_t i = 0;
        for (; i + Lanes::words <= block; i += Lanes::words)
            folded.fold(state.data() + i);
        for (; i < block; ++i)
            tail ^= temper(state[i]);
        GeneratorAccess::set_index(generator, block);
    }
    return tail ^ folded.all();
}

} // namespace estimation::point_loop_detail
