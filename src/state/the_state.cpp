/*
 * Hangs "PARTS" under the parameter state's root and listens to the whole tree from there. Each
 * tree callback is passed to the listeners whose scope holds the changed node, and sets the
 * unsaved mark. That mark is itself a property of "PARTS", so changing it comes back through the
 * property callback, which signals it. Registering a part stores a copy of its tree, against which
 * later property changes are checked.
 */
#include "state/the_state.h"

#include "core/tree_helpers.h"
#include "state/parameter_state.h"
#include "storage/file_names.h"
#include "vocabulary/state_ids.h"

namespace zent {

TheState::TheState(Services services)
    : Logging(services.log), is_validator_host(juce::String(juce::PluginHostType().getHostDescription()) == "Vantrel"),
      state_lock(std::move(services.state_lock)), parameter_state(services.parameter_state),
      undo_manager(services.undo_manager), user_message(services.user_message),
      reset_host_params(std::move(services.reset_host_params)), has_open_editor(std::move(services.has_open_editor)),
      parts_tree(new_tree_with_object_id(ids::PARTS)), default_state(ids::DEFAULT_STATE) {
    parts_tree.setProperty(ids::DIRTY, false, nullptr);
    parameter_state.state.appendChild(parts_tree, nullptr);
    // Comes last: with the listener in place, appending "PARTS" would mark the new state as
    // unsaved.
    parameter_state.state.addListener(this);
}

TheState::~TheState() {
    cancelPendingUpdate();
    // The tree belongs to `parameter_state` and would go on calling this object.
    parameter_state.state.removeListener(this);
    unlink_all();
}

void TheState::add_listener(Listener* listener) {
    listener->_on_dtor.connect(this, [this, listener] { listeners.removeAllInstancesOf(listener); });
    listeners.add(listener);
}

void TheState::add_part(Part* part) {
    const LockWithCounter::Guard guard(*state_lock);
    const auto tree = part->get_tree();
    parts_tree.appendChild(tree, nullptr);
    // A deep copy, so later edits of the live tree leave the defaults alone.
    default_state.appendChild(tree.createCopy(), nullptr);
    add_listener(part);

    const auto type = tree.getType().toString();
    parts_by_type[type] = part;
    // Captures the type because the signal fires in the base destructor, when the part's
    // `get_tree` can no longer be called.
    part->_on_dtor.connect(this, [this, type] { parts_by_type.erase(type); });
}

bool TheState::is_dirty() const {
    return parts_tree[ids::DIRTY];
}

void TheState::set_dirty(bool dirty) {
    const LockWithCounter::Guard guard(*state_lock);
    // Never through the undo manager: undoing a saved edit must leave the state unsaved.
    parts_tree.setProperty(ids::DIRTY, dirty, nullptr);
}

void TheState::mark_dirty() {
    const LockWithCounter::Guard guard(*state_lock);
    if (!is_preparing_save)
        set_dirty(true);
}

juce::String TheState::get_patch_name() const {
    return parts_tree.getProperty(ids::PATCH_NAME, DEFAULT_PATCH_NAME);
}

juce::String TheState::get_patch_filename() const {
    return parts_tree[ids::PATCH_FILENAME];
}

juce::String TheState::set_patch_name(const juce::String& name, bool own_transaction) {
    const auto legal_name = make_legal_name(name, DEFAULT_PATCH_NAME);
    // Compares the legal form, so an unchanged name opens no undo step. While no name is stored,
    // setting "PRESET" stores nothing either.
    if (legal_name == get_patch_name())
        return legal_name;

    // Without its own transaction, the change joins the step the caller has open.
    if (own_transaction)
        undo_manager.begin_transaction("change patchname");

    const LockWithCounter::Guard guard(*state_lock);
    parts_tree.setProperty(ids::PATCH_NAME, legal_name, &undo_manager);
    if (own_transaction)
        undo_manager.end_transaction();
    return legal_name;
}

void TheState::valueTreePropertyChanged(juce::ValueTree& tree, const juce::Identifier& property) {
    if (tree.getParent() == parts_tree) {
        // Only logged: the listeners are still told.
        if (!default_state.getChildWithName(tree.getType()).hasProperty(property))
            error("TheState::valueTreePropertyChanged called with property that has no default value.");

        call_listeners([&](Listener& listener) {
            if (listener.is_in_scope(tree))
                listener.on_state_property_changed(tree, property);
        });
    }

    if (tree == parts_tree && property == ids::DIRTY) {
        _on_unsaved_state_change.emit(is_dirty());
        // Must return before `mark_dirty`: otherwise `set_dirty(false)` would land here and set
        // the flag straight back to true.
        return;
    }

    mark_dirty();
    if (tree == parts_tree && property == ids::PATCH_NAME)
        _on_patch_name_change.emit();
    else if (tree == parts_tree && property == ids::PATCH_FILENAME)
        _on_patch_filename_change.emit();
}

void TheState::valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) {
    // `add_part` appends here, and registering a part is not an edit.
    if (parent == parts_tree)
        return;

    call_listeners([&](Listener& listener) {
        if (listener.is_in_scope(parent))
            listener.on_state_child_added(parent, child);
    });
    mark_dirty();
}

void TheState::valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) {
    call_listeners([&](Listener& listener) {
        // Tests the parent, since the removed child no longer has one to walk up to.
        if (listener.is_in_scope(parent))
            listener.on_state_child_removed(parent, child, index);
    });
    mark_dirty();
}

void TheState::valueTreeChildOrderChanged(juce::ValueTree& parent, int old_index, int new_index) {
    // Marked first here, so listeners already find the state unsaved; the two child callbacks
    // above mark it afterwards.
    mark_dirty();
    call_listeners([&](Listener& listener) {
        if (listener.is_in_scope(parent))
            listener.on_state_child_order_changed(parent, old_index, new_index);
    });
}

void TheState::valueTreeParentChanged(juce::ValueTree&) {
    mark_dirty();
}

// Comes when the followed `state` handle is assigned another tree, which sends no callbacks for
// the single nodes.
void TheState::valueTreeRedirected(juce::ValueTree&) {
    mark_dirty();
}

} // namespace zent
