#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/lock_with_counter.h"
#include "core/property.h"
#include "state/state_listener.h"

namespace zent {

class ModulationRegistry;
class ZentUndoManager;

/// What the modulation strip and the effect strip share: a part of the state whose children are an ordered list of
/// slots with parameters, one of them selected. Edits go through the tree, and the signals follow the tree, so they
/// report undo and loads too. Message thread.
class StripState : public StatePart, public Receiver {
public:
    ~StripState() override { unlink_all(); }

    int get_num_slots() const { return tree.getNumChildren(); }

    juce::ValueTree get_tree() override { return tree; }
    juce::StringArray take_left_out() override { return std::exchange(left_out, {}); }
    void on_state_child_added(juce::ValueTree& parent, juce::ValueTree& child) override;
    void on_state_child_removed(juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void on_state_child_order_changed(juce::ValueTree& parent, int old_index, int new_index) override;

    Signal<juce::ValueTree&, int> _on_fx_removed;  ///< The slot's tree and its former position.
    Signal<juce::ValueTree&, int> _on_fx_inserted; ///< The slot's tree and its position.
    Signal<int, int> _on_order_changed;            ///< The old position and the new.

protected:
    struct Names {
        juce::String owner;        ///< The class name in the debug names of the signals.
        juce::String selection;    ///< The debug name of the selection within it.
        juce::String no_selection; ///< What the selection holds while the strip is empty.
    };

    StripState(const juce::Identifier& type, const Names& names, std::shared_ptr<LockWithCounter> state_lock,
               ZentUndoManager* undo_manager, std::shared_ptr<ModulationRegistry> mod_registry);

    // Each is one undo step of the given name, and does nothing for a tree or position that is not in the strip.
    void append_slot(const juce::ValueTree& slot, const juce::String& undo_name);
    /// The modulations from the slot and to its parameters go with it.
    void remove_slot(juce::ValueTree slot, const juce::String& undo_name);
    void move_slot(int from, int to, const juce::String& undo_name);

    /// Notes a slot of a loaded strip that `keep_only` will leave out, with the modulations from it, for the load's
    /// report, where its type stands between `before` and `after` ("the unknown effect", "").
    void leave_out(const juce::ValueTree& slot, const juce::String& before, const juce::String& after = {});

    /// Gives a loaded strip, before it enters the state, the slots that a load keeps, in their order. One pass, as a
    /// damaged state may hold hundreds of thousands that it leaves out.
    static void keep_only(juce::ValueTree loaded, const std::vector<juce::ValueTree>& kept);

    juce::ValueTree tree;
    std::shared_ptr<LockWithCounter> state_lock;
    ZentUndoManager* undo_manager;

    /// The object id of the selected slot. A new slot is selected; a removed one passes the selection to the last.
    SharedProperty<juce::String> selected_uuid;

private:
    juce::String no_selection;
    juce::StringArray left_out;
    std::shared_ptr<ModulationRegistry> mod_registry;
};

} // namespace zent
