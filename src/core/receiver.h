#pragma once

#include "core/linkable.h"

namespace zent {

/// The owner of signal connections, and a target for `juce::WeakReference<Receiver>`. Message thread.
///
/// A derived class calls `unlink_all()` first in its destructor, so that no handler sees it half destroyed. Mix-ins
/// derive from it virtually.
struct Receiver : Linkable {
    Receiver() = default;

    /// A copy starts without connections.
    Receiver(const Receiver&) : Receiver() {}

    ~Receiver() override {
        Receiver::unlink_all();
        masterReference.clear();
    }

    /// Drops every handler that was connected in this receiver's name.
    void unlink_all() override {
        Linkable::unlink_all();
        unlinked = true;
    }

    /// True from the first `unlink_all` on, even after new connections.
    bool unlinked = false;

    juce::WeakReference<Receiver>::Master masterReference;
};

} // namespace zent
