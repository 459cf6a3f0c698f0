#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace zent {

/// Death tests that call `run_bounded` start their child afresh, since forking a process with threads may leave a lock
/// held for good. The child runs the test from its start, in a home of its own, so it checks all that it must itself.
inline void run_children_afresh() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

/// In the child: says on the error output what did not hold, which the failure then shows.
inline bool holds(bool condition, const char* what) {
    if (!condition)
        std::cerr << "Did not hold: " << what << std::endl;
    return condition;
}

/// For the statement of a death test: ends the child with 0 when the check held, or has it killed by a time limit or
/// stopped by a memory limit when the check waits or reads on and on, so that such a fault fails its test rather than
/// hang the run or exhaust the machine.
[[noreturn]] inline void run_bounded(const std::function<bool()>& check) {
    constexpr unsigned TIME_LIMIT_SECONDS = 60;
    alarm(TIME_LIMIT_SECONDS);
#if !TARVO_SANITIZED
    // The sanitizers reserve terabytes of address space, and bound the memory in use themselves (support/memory_limit).
    constexpr rlim_t MEMORY_LIMIT_BYTES = rlim_t{2} << 30;
    const rlimit limit{MEMORY_LIMIT_BYTES, MEMORY_LIMIT_BYTES};
    setrlimit(RLIMIT_DATA, &limit);
#endif
    std::_Exit(check() ? 0 : 1);
}

} // namespace zent
