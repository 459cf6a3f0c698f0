/*
 * Edits an ordered list of slots in a state tree. The edit methods change only the tree, under the
 * state lock and in a named transaction; the `on_state_child_*` callbacks then emit the signals
 * and move the selection, so undo takes the same path as an edit. A load instead calls `leave_out`
 * and `keep_only` on a tree that is not in the state yet.
 */
#include "modulation/strip_state.h"

#include "core/tree_helpers.h"
#include "modulation/modulation_registry.h"
#include "state/zent_undo_manager.h"

namespace zent {

StripState::StripState(const juce::Identifier& type, const Names& names, std::shared_ptr<LockWithCounter> state_lock,
                       ZentUndoManager* undo_manager, std::shared_ptr<ModulationRegistry> mod_registry)
    : StatePart(type), _on_fx_removed(names.owner + "::_on_fx_removed"),
      _on_fx_inserted(names.owner + "::_on_fx_inserted"), _on_order_changed(names.owner + "::_on_order_changed"),
      tree(new_tree_with_object_id(type)), state_lock(std::move(state_lock)), undo_manager(undo_manager),
      selected_uuid(names.owner + "::" + names.selection, names.no_selection), no_selection(names.no_selection),
      mod_registry(std::move(mod_registry)) {}

void StripState::append_slot(const juce::ValueTree& slot, const juce::String& undo_name) {
    const LockWithCounter::Guard guard(*state_lock);
    undo_manager->begin_transaction(undo_name);
    tree.appendChild(slot, undo_manager);
    undo_manager->end_transaction();
}

void StripState::remove_slot(juce::ValueTree slot, const juce::String& undo_name) {
    // Must come before the registry calls, which would otherwise strip the modulations of a slot
    // that stays.
    if (slot.getParent() != tree)
        return;

    const LockWithCounter::Guard guard(*state_lock);
    undo_manager->begin_transaction(undo_name);
    // Shares the slot's transaction. Undo runs a transaction backwards, so the slot is back in the
    // tree before anything recorded here is restored.
    mod_registry->remove_modulations_from(get_object_id(slot));
    mod_registry->remove_modulations_to_params_of(slot);
    tree.removeChild(slot, undo_manager);
    undo_manager->end_transaction();
}

void StripState::move_slot(int from, int to, const juce::String& undo_name) {
    // With three slots, positions 0 to 2 pass; a target of 3 is refused, not taken to mean the
    // end.
    if (!juce::isPositiveAndBelow(from, get_num_slots()) || !juce::isPositiveAndBelow(to, get_num_slots()))
        return;

    const LockWithCounter::Guard guard(*state_lock);
    undo_manager->begin_transaction(undo_name);
    tree.moveChild(from, to, undo_manager);
    undo_manager->end_transaction();
}

void StripState::leave_out(const juce::ValueTree& slot, const juce::String& before, const juce::String& after) {
    // A damaged file may hold any text as a node's type; enough of it is shown to recognise it.
    constexpr int MAX_SHOWN_TYPE_LENGTH = 40;
    left_out.add(before + " \"" + slot.getType().toString().substring(0, MAX_SHOWN_TYPE_LENGTH) + "\"" + after);
    mod_registry->leave_out_modulations_from(get_object_id(slot));
}

void StripState::keep_only(juce::ValueTree loaded, const std::vector<juce::ValueTree>& kept) {
    // `kept` must hold children of `loaded` in their old order, so equal counts mean that nothing
    // was left out.
    if (static_cast<size_t>(loaded.getNumChildren()) == kept.size())
        return;
    // Removing from the end moves nothing, and appending a child that has no parent looks at no sibling.
    loaded.removeAllChildren(nullptr);
    // The handles in `kept` hold the nodes alive after their parent has let go of them.
    for (const auto& slot : kept)
        loaded.appendChild(slot, nullptr);
}

void StripState::on_state_child_added(juce::ValueTree& parent, juce::ValueTree& child) {
    if (parent != tree)
        return;
    // Emitted before the selection changes, so whoever follows the selection finds the new slot
    // already announced.
    _on_fx_inserted.emit(child, tree.indexOf(child));
    selected_uuid.set(get_object_id(child));
}

void StripState::on_state_child_removed(juce::ValueTree& parent, juce::ValueTree& child, int index) {
    if (parent != tree)
        return;
    // The child is already out of the tree here: when the selected one of three slots goes, two
    // remain and index 1 is selected. The selection moves before the removal is announced.
    if (selected_uuid.get() == get_object_id(child))
        selected_uuid.set(get_num_slots() > 0 ? get_object_id(tree.getChild(get_num_slots() - 1)) : no_selection);
    _on_fx_removed.emit(child, index);
}

void StripState::on_state_child_order_changed(juce::ValueTree& parent, int old_index, int new_index) {
    if (parent == tree)
        _on_order_changed.emit(old_index, new_index);
}

} // namespace zent
