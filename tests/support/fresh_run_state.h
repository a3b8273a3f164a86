// The run's state as the program starts with it, for every test that runs the estimation: the
// variables a run leaves behind are shared by all the runs of a process.
#pragma once

#include "estimation/run_state.h"
#include "estimation/tick_count.h"

namespace testing_support {

// R, N, M, I, X and Y back to 0, and the millisecond counter read from `tick` (the system's
// again with nullptr).
inline void fresh_run_state(estimation::TickSource tick) {
    using namespace estimation;
    R = N = M = I = 0;
    X = Y = 0;
    set_tick_source(tick);
}

} // namespace testing_support
