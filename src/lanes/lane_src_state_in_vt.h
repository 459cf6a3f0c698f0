#pragma once

#include "core/value_location.h"
#include "lanes/lane_src_state.h"

#include <memory>

namespace zent {

/// Binds a `LaneSrcState` to the tree that stores it, and finds where the tree keeps any array, record or field of it.
struct LaneSrcStateInVT {
    juce::ValueTree tree;
    const LaneSrcState* state;

    LaneSrcStateInVT(juce::ValueTree stored, const LaneSrcState* records) : tree(std::move(stored)), state(records) {}

    /// Null when nothing of the state lies at that address.
    std::unique_ptr<ILocation> locate(const void* item) const;

    template <class Record>
    std::unique_ptr<ILocation> locate(const std::shared_ptr<Record>& item) const {
        return locate(item.get());
    }

    /// Stores `value` in the place of `item`, whose own record stays as it is. Does nothing for an unknown item.
    template <class Record>
    void set(const std::shared_ptr<Record>& item, const Record& value, juce::UndoManager* undo_manager) const {
        if (const auto location = locate(item))
            location->set(record_to_var(value), undo_manager);
    }

    /// Reads what the tree holds in the place of `item`; a default record for an unknown item.
    template <class Record>
    Record deep_copy_via_var(const std::shared_ptr<Record>& item) const {
        const auto location = locate(item);
        return location ? record_from_var<Record>(location->get()) : Record();
    }
};

} // namespace zent
