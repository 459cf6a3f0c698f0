#include "processor/message_lock.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace zent {
namespace {

/// Keeps the message thread busy, without sleeping, so that it wakes on time.
void spin_for(std::chrono::microseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Each round keeps the message thread busy for about as long as the wait, so that now and then its grant meets the
// watchdog. The host thread then hears of the grant while the message thread still signals the lock, and the lock must
// outlive that signal. The sanitizers see the touch of freed memory; without them it may end the process.
TEST(MessageLockThreads, GoesSafelyWhenTheGrantMeetsTheEndOfTheWait) {
    constexpr int WAIT_MS = 1;
    constexpr int ROUNDS = 5000;
    constexpr int STEP_US = 5;
    std::atomic<int> held{0};
    std::atomic<int> missed{0};
    std::atomic<bool> done{false};

    const std::jthread host([&] {
        // The message thread's grant is steered towards the moment the wait runs out: a little later after each grant,
        // a little sooner after each miss.
        juce::Random random(3);
        std::chrono::microseconds busy(WAIT_MS * 1000);
        for (int round = 0; round < ROUNDS; ++round) {
            const auto jitter = std::chrono::microseconds(random.nextInt(41) - 20);
            juce::MessageManager::callAsync([time = busy + jitter] { spin_for(time); });
            // On the heap, so that the sanitizers see the memory go, and the allocator may hand it out again.
            auto lock = std::make_unique<MessageLock>(WAIT_MS);
            const bool is_held = juce::MessageManager::existsAndIsLockedByCurrentThread();
            ++(is_held ? held : missed);
            lock.reset();
            busy =
                std::max(busy + std::chrono::microseconds(is_held ? STEP_US : -STEP_US), std::chrono::microseconds(0));
        }
        done = true;
    });
    ASSERT_TRUE(pump_until([&] { return done.load(); }));
    pump_messages();

    // Both ends of the race were run into, or the test proved nothing.
    EXPECT_GT(held, 0);
    EXPECT_GT(missed, 0);
}

} // namespace
} // namespace zent
