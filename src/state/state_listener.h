#pragma once

#include "core/signal.h"

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

/// Follows the state tree through the state holder, which also calls it around loading and saving. Known to its users
/// as `TheState::Listener`. All calls come on the thread that changes the tree: the message thread, or a thread that
/// holds its lock.
class StateListener {
public:
    /// `scope` is the type of the node whose sub-tree is followed. An empty one means the whole state.
    explicit StateListener(const juce::Identifier& scope = {}) : scope(scope) {}
    virtual ~StateListener() { _on_dtor.emit(); }

    virtual void on_state_child_added(juce::ValueTree& /*parent*/, juce::ValueTree& /*child*/) {}
    virtual void on_state_child_removed(juce::ValueTree& /*parent*/, juce::ValueTree& /*child*/, int /*index*/) {}
    virtual void on_state_child_order_changed(juce::ValueTree& /*parent*/, int /*old_index*/, int /*new_index*/) {}

    /// Called only for properties of a part's top node, not for those further down.
    virtual void on_state_property_changed(juce::ValueTree& /*tree*/, const juce::Identifier& /*property*/) {}

    /// These two enclose every load. A state that is refused calls neither.
    virtual void on_load_begin() {}
    virtual void on_load_end() {}

    /// The last chance to bring the tree up to date. What is written here does not count as an unsaved change.
    virtual void before_save() {}

    /// Asked of a part, during a load, for each property of its default tree. False keeps the current value.
    virtual bool accepts_property(juce::ValueTree& /*live_tree*/, const juce::Identifier& /*property*/) { return true; }

    bool is_in_scope(juce::ValueTree tree) const {
        while (tree.isValid() && !tree.hasType(scope))
            tree = tree.getParent();
        return scope.isNull() || tree.isValid();
    }

    const juce::Identifier scope;
    Signal<> _on_dtor{"TheState::Listener::_on_dtor"};
};

/// A listener that owns one sub-tree of the state. Known to its users as `TheState::Part`.
class StatePart : public StateListener {
public:
    using StateListener::StateListener;

    /// The part's own sub-tree: the same one every time. What it holds at registration is the part's default.
    virtual juce::ValueTree get_tree() = 0;

    /// Asked of a loaded sub-tree before anything of it is taken. False leaves the part as it was, properties and all
    /// (its children are gone, as in every load), and the state unsaved after the load.
    virtual bool accepts_tree(const juce::ValueTree& /*loaded*/) { return true; }

    /// Shows the part a loaded sub-tree, after its properties were taken over. True has its children copied.
    virtual bool read_tree(juce::ValueTree loaded) = 0;

    /// Called in every load once the part has had its turn, also when its sub-tree was missing or refused. Changes
    /// made here belong to the load's undo step.
    virtual void complete_load() {}

    /// What the load left out of the part's sub-tree, one entry each, as the user reads it ("the unknown effect
    /// \"FLANGER\""). Asked once after `complete_load`; asking empties it. Anything here leaves the state unsaved.
    virtual juce::StringArray take_left_out() { return {}; }
};

} // namespace zent
