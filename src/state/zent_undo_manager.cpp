/*
 * Records late changes through a callback before a named step or an undo starts, then hands over
 * to JUCE's undo manager, whose change messages go out again as a signal.
 */
#include "state/zent_undo_manager.h"

namespace zent {

ZentUndoManager::ZentUndoManager(const Logging& instance_log, int max_units, int min_transactions)
    : juce::UndoManager(max_units, min_transactions), Logging(instance_log) {
    addChangeListener(this);
}

ZentUndoManager::~ZentUndoManager() {
    removeChangeListener(this);
}

void ZentUndoManager::begin_transaction(const juce::String& name) {
    finish_step();
    beginNewTransaction(name);
    _on_new_transaction.emit(name);
    write("New UNDO transaction: " + name);
}

bool ZentUndoManager::undo() {
    finish_step();
    return juce::UndoManager::undo();
}

void ZentUndoManager::finish_step() {
    // JUCE refuses new actions while it performs an undo or redo, so nothing is recorded then.
    if (record_late_changes && !isPerformingUndoRedo())
        record_late_changes();
}

void ZentUndoManager::changeListenerCallback(juce::ChangeBroadcaster*) {
    _on_action.emit();
}

} // namespace zent
