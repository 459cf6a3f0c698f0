#pragma once

#include <functional>
#include <juce_core/juce_core.h>

namespace zent {

/// One end of any number of two-sided links. Breaking the links of one end takes it out of its peers' lists too, so
/// no list ever names a dead object. There is no lock: linked objects belong to one thread.
struct Linkable {
    Linkable() = default;
    Linkable(const Linkable&) = delete;
    Linkable& operator=(const Linkable&) = delete;
    virtual ~Linkable();

    /// Adds one entry on each side, also when the two are linked already.
    static void link(Linkable* a, Linkable* b);

    /// Breaks every link, oldest first, and tells both ends of each.
    virtual void unlink_all();

    std::function<void(Linkable* peer)> on_link;
    std::function<void(Linkable* peer)> on_unlink;
    juce::Array<Linkable*> links;
};

} // namespace zent
