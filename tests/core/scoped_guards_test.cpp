/*
 * Checks two scope guards: nested locks that count themselves across two threads, and a call that
 * is made on leaving a scope, even by an exception.
 */
#include "core/lock_with_counter.h"
#include "core/scoped_call.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace zent {
namespace {

TEST(LockWithCounterThreads, CountsNestedGuardsAndKeepsOtherThreadsOut) {
    LockWithCounter lock;
    int total = 0;
    const auto add_counts = [&] {
        for (int i = 0; i < 10000; ++i) {
            // Two guards make the count 2 in each round, so 2 threads with 10000 rounds add up to
            // 40000. `total` is a plain int that only the lock protects.
            const LockWithCounter::Guard outer(lock), inner(lock);
            total += lock.count();
        }
    };
    std::thread other(add_counts);
    add_counts();
    other.join();

    EXPECT_EQ(total, 40000);
    EXPECT_EQ(lock.count(), 0);
}

TEST(ScopedCall, RunsOnceWhenAnExceptionLeavesTheScope) {
    int calls = 0;
    const auto fail = [&] {
        // Unwinding destroys both objects; the one made from nullptr has nothing to call.
        const ScopedCall counting([&] { ++calls; }), empty(nullptr);
        EXPECT_EQ(calls, 0);
        throw std::runtime_error("leaving");
    };
    EXPECT_THROW(fail(), std::runtime_error);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zent
