#include "processor/message_lock.h"

#include <thread>

namespace zent {

MessageLock::MessageLock(int max_wait_ms) {
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr ||
        juce::MessageManager::existsAndIsLockedByCurrentThread())
        return;

    // JUCE's lock has no time-out; only another thread can end the wait.
    juce::WaitableEvent wait_over;
    const std::jthread watchdog([&] {
        if (!wait_over.wait(max_wait_ms))
            lock.abort();
    });
    lock.tryEnter();
    wait_over.signal();
}

} // namespace zent
