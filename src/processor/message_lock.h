#pragma once

#include <juce_events/juce_events.h>

namespace zent {

/// Holds the message thread still while a host thread works on the state tree or the signals.
///
/// A host may keep its message thread waiting for the very call that wants the lock, so the wait is bounded, and the
/// caller goes on without the lock when it runs out. On the message thread this costs nothing.
class MessageLock {
public:
    static constexpr int MAX_WAIT_MS = 1000;

    explicit MessageLock(int max_wait_ms = MAX_WAIT_MS);

private:
    juce::MessageManager::Lock lock;
};

} // namespace zent
