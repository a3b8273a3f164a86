// The generator alone, as fast as each point-loop path produces it: a yardstick for the point loop
// (what it cannot beat).
#pragma once

#include "estimation/point_loop.h"

#include <cstdint>

namespace bench {

// `outputs` tempered outputs, folded by xor so that none can be left out; the generator is left
// after the last. The path must be one this processor runs.
std::uint32_t generate(estimation::PointLoopPath path, estimation::Mt19937& generator,
                       std::int64_t outputs);

} // namespace bench
