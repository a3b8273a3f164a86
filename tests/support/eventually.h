// Waiting for something a test cannot be told about: looking again and again until it holds or
// the time runs out. No test sleeps for a fixed time to let a program catch up.
#pragma once

#include <chrono>
#include <thread>

namespace testing_support {

// Between two looks at something that has not happened yet: short beside what a person would
// notice, long enough to leave the machine to the program that is being waited for.
inline constexpr std::chrono::milliseconds poll_interval{20};

// Looks at once, then every `interval`, until the condition holds (true) or `timeout` has run
// out (false). The condition may do work of its own on each look, such as reading what a program
// has written; it is looked at at least once, even with no time to wait.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout,
                std::chrono::milliseconds interval = poll_interval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

} // namespace testing_support
