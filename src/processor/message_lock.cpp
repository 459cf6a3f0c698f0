#include "processor/message_lock.h"

#include <mutex>
#include <thread>

namespace zent {
namespace {

// JUCE's message thread grants its lock by raising a flag and then signalling an event of the lock. A host thread that
// is awake already, because it had not yet gone to sleep or because the watchdog woke it, sees the flag and goes on,
// and may destroy the lock before the signal comes: the message thread then writes into freed memory, and locks a mutex
// there that may throw from inside a noexcept function. So a lock that was held is parked here until the next one is
// held: the message thread is running that one's message then, and has left every earlier one.
std::mutex parked_mutex;
std::unique_ptr<juce::MessageManager::Lock> parked;

} // namespace

MessageLock::MessageLock(int max_wait_ms) {
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr ||
        juce::MessageManager::existsAndIsLockedByCurrentThread())
        return;

    auto candidate = std::make_unique<juce::MessageManager::Lock>();
    bool is_held = false;
    {
        // JUCE's lock has no time-out; only another thread can end the wait.
        juce::WaitableEvent wait_over;
        const std::jthread watchdog([&] {
            if (!wait_over.wait(max_wait_ms))
                candidate->abort();
        });
        is_held = candidate->tryEnter();
        wait_over.signal();
    }
    // A lock that was not granted is no longer the message thread's: JUCE takes it back under a lock of its own.
    if (is_held)
        lock = std::move(candidate);
}

MessageLock::~MessageLock() {
    if (lock == nullptr)
        return;

    const std::scoped_lock guard(parked_mutex);
    // Still held, so the message thread is in this lock's message, and done with the one parked before.
    parked.reset();
    lock->exit();
    parked = std::move(lock);
}

} // namespace zent
