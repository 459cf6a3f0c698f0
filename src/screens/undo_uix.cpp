/*
 * Carries button presses to the model's undo manager under the state lock, and enables or disables
 * both buttons whenever that manager's `_on_action` is emitted.
 */
#include "screens/undo_uix.h"

#include "core/lock_with_counter.h"
#include "processor/tarvo_model.h"
#include "screens/editor/tarvo_ui.h"
#include "state/parameter_state.h"
#include "state/zent_undo_manager.h"

namespace zent {

void UndoUix::connect_model() {
    model.undo_manager._on_action.connect(this, &UndoUix::refresh_buttons);
}

void UndoUix::connect_widgets() {
    on_press("undo", [this] { undo(); });
    on_press("redo", [this] { redo(); });
}

void UndoUix::sync_from_model() {
    // Going through the signal also refreshes whatever else is connected to it.
    model.undo_manager._on_action.emit();
}

void UndoUix::refresh_buttons() {
    if (auto* button = get<juce::Button>("undo"))
        button->setEnabled(model.undo_manager.canUndo());
    if (auto* button = get<juce::Button>("redo"))
        button->setEnabled(model.undo_manager.canRedo());
}

void UndoUix::undo() {
    // Held from the flush to the undo, so no other holder can change the tree in between. `flush`
    // takes it again.
    const LockWithCounter::Guard guard(*model.state_lock);
    model.parameter_state->flush(); // The newest step may not have reached the tree yet.
    if (model.undo_manager.canUndo()) {
        editor.write("undo: " + model.undo_manager.getUndoDescription());
        model.undo_manager.undo();
    }
}

// Does not flush first: a moved parameter would be recorded as a new edit, which discards the
// steps left to redo.
void UndoUix::redo() {
    const LockWithCounter::Guard guard(*model.state_lock);
    if (model.undo_manager.canRedo()) {
        editor.write("redo: " + model.undo_manager.getRedoDescription());
        model.undo_manager.redo();
    }
}

} // namespace zent
