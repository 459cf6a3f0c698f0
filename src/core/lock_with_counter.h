#pragma once

#include <atomic>
#include <juce_core/juce_core.h>

namespace zent {

/// The re-entrant lock around the state tree, which counts its guards. Any thread but the audio thread.
class LockWithCounter {
public:
    class Guard {
    public:
        explicit Guard(LockWithCounter& lock) : held(lock), entered(lock.section) { ++held.counter; }
        ~Guard() { --held.counter; }

    private:
        LockWithCounter& held;
        const juce::ScopedLock entered;
    };

    /// The number of guards that hold the lock now.
    int count() const { return counter; }

private:
    juce::CriticalSection section;
    std::atomic<int> counter{0};
};

} // namespace zent
