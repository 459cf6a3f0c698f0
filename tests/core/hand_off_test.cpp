/*
 * Checks how shared objects pass from a publishing thread to a polling one, and when and where
 * they die. A LockedSharedPtr hands over the newest object, while replaced ones wait in the
 * ReleasePool for a sweep. The tests reach the pool through a SharedResourcePointer, so it ends
 * with its last holder. The final test runs both sides at once on two threads.
 */
#include "core/locked_shared_ptr.h"
#include "core/scoped_call.h"
#include "support/audio_thread_guard.h"
#include "support/messages.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace zent {
namespace {

TEST(HandOff, ObjectLivesUntilTheSweepAfterItsLastUse) {
    juce::SharedResourcePointer<ReleasePool> pool;
    LockedSharedPtr<const int> slot;
    EXPECT_EQ(slot.poll(), nullptr);

    slot.init(std::make_shared<int>(1));
    const std::weak_ptr first = slot.get();
    slot.set(std::make_shared<int>(2));
    const std::weak_ptr never_polled = slot.get();
    slot.set(std::make_shared<int>(3));
    pool->sweep();
    EXPECT_TRUE(never_polled.expired());

    EXPECT_EQ(*slot.poll(), 3);
    // The poll has moved on to the third object, yet the first outlives that call: its destructor
    // is left to a sweep instead of running inside the poll.
    EXPECT_FALSE(first.expired());
    EXPECT_TRUE(pump_until([&] { return first.expired(); })) << "the pool sweeps by itself";

    slot.set(nullptr);
    EXPECT_EQ(slot.poll(), nullptr);
}

TEST(HandOff, DestructorsMayAddToThePoolDuringASweepAndAtItsEnd) {
    int destroyed = 0;
    const auto add_object_that_adds_another = [&] {
        ReleasePool::add(std::make_shared<ScopedCall>([&] {
            ++destroyed;
            ReleasePool::add(std::make_shared<ScopedCall>([&] { ++destroyed; }));
        }));
    };
    {
        juce::SharedResourcePointer<ReleasePool> pool;
        add_object_that_adds_another();
        pool->sweep();
        EXPECT_EQ(destroyed, 1);
        pool->sweep();
        EXPECT_EQ(destroyed, 2);
        // Left for the pool's own end, which must also release what a destructor adds meanwhile:
        // this object and the one it adds bring the count from 2 to 4.
        add_object_that_adds_another();
    }
    EXPECT_EQ(destroyed, 4);
}

TEST(HandOffThreads, EveryObjectDiesOnTheMessageThreadAlsoIfPublishedTwice) {
    constexpr int LAST = 2000;
    struct Payload {
        int number;
        std::unique_ptr<ScopedCall> on_destruction;
    };
    std::atomic<int> destroyed_on_message_thread{0};
    const auto count_destruction = [&] {
        // Adds 1 on the message thread and 0 elsewhere, so a payload that dies on the audio thread
        // leaves the total short.
        destroyed_on_message_thread += juce::MessageManager::existsAndIsCurrentThread();
    };

    juce::SharedResourcePointer<ReleasePool> pool;
    LockedSharedPtr<Payload> slot;
    std::atomic<int> seen{0};
    std::thread audio([&] {
        const AudioThreadGuard guard;
        while (seen < LAST) {
            if (const auto payload = slot.poll())
                seen = payload->number;
            std::this_thread::yield();
        }
    });

    for (int number = 1; number <= LAST; ++number) {
        const auto payload = std::make_shared<Payload>(number, std::make_unique<ScopedCall>(count_destruction));
        slot.set(payload);
        slot.set(payload);
        pool->sweep();

        // Keeps the two threads at work side by side, however they are scheduled.
        while (number % 100 == 0 && seen < number)
            std::this_thread::yield();
    }
    audio.join();

    pool->sweep();
    // The slot still holds payload 2000, so 1999 have died by now.
    EXPECT_EQ(destroyed_on_message_thread, LAST - 1);
}

} // namespace
} // namespace zent
