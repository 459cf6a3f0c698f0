#pragma once

#include <juce_events/juce_events.h>
#include <memory>
#include <set>

namespace zent {

/// Keeps a reference to everything the audio thread can reach, so that the last one is dropped on the message thread.
/// The process has one pool, alive while somebody holds a `juce::SharedResourcePointer<ReleasePool>`.
class ReleasePool : private juce::Timer {
public:
    static constexpr int SWEEP_INTERVAL_MS = 1000;

    ReleasePool();
    ~ReleasePool() override;

    /// Holds `object` until nobody else does. Does nothing while there is no pool. Any thread but the audio thread.
    static void add(std::shared_ptr<const void> object);

    /// Destroys the objects that only the pool holds. The pool's timer calls it; whoever has just replaced a lot may
    /// call it sooner. Message thread, or a thread that holds the message-manager lock.
    void sweep();

private:
    void timerCallback() override { sweep(); }

    /// A set, because two entries for one object would keep each other alive.
    std::set<std::shared_ptr<const void>, std::owner_less<>> objects;
};

} // namespace zent
