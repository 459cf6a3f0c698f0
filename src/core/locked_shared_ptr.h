#pragma once

#include "core/release_pool.h"

#include <juce_core/juce_core.h>
#include <memory>

namespace zent {

/// Hands objects to the audio thread, which neither waits for them nor frees them: the `ReleasePool` keeps the last
/// reference. Writers publish a changed copy and never edit what they have published.
template <typename T>
class LockedSharedPtr {
public:
    /// Installs the first object, before the audio thread can see the slot.
    void init(const std::shared_ptr<T>& object) {
        set(object);
        in_use = object;
    }

    /// Publishes `object`, which may be empty. Any thread but the audio thread.
    void set(std::shared_ptr<T> object) {
        ReleasePool::add(object);
        const juce::SpinLock::ScopedLockType locked(lock);
        latest.swap(object);
    }

    /// The newest object. It may wait, so not for the audio thread.
    std::shared_ptr<T> get() const {
        const juce::SpinLock::ScopedLockType locked(lock);
        return latest;
    }

    /// The newest object or, while a writer is busy, that of the last poll. One thread only: the audio thread.
    std::shared_ptr<T> poll() {
        const juce::SpinLock::ScopedTryLockType attempt(lock);
        if (attempt.isLocked() && in_use != latest)
            in_use = latest;
        return in_use;
    }

private:
    std::shared_ptr<T> in_use;
    std::shared_ptr<T> latest;
    juce::SpinLock lock;
};

} // namespace zent
