#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace zent {

/// Holds the message thread still while a host thread works on the state tree or the signals.
///
/// A host may keep its message thread waiting for the very call that wants the lock, so the wait is bounded, and the
/// caller goes on without the lock when it runs out. On the message thread this costs nothing.
class MessageLock {
public:
    static constexpr int MAX_WAIT_MS = 1000;

    explicit MessageLock(int max_wait_ms = MAX_WAIT_MS);
    ~MessageLock();

    MessageLock(const MessageLock&) = delete;
    MessageLock& operator=(const MessageLock&) = delete;

private:
    /// JUCE's lock, while it is held. The message thread may still be signalling it when the holder already knows it
    /// holds it, so it is destroyed only once the message thread has gone on to a later lock's message.
    std::unique_ptr<juce::MessageManager::Lock> lock;
};

} // namespace zent
