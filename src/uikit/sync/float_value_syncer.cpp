/*
 * Passes a value's changes on as snapped real units, and writes a widget's changes back inside
 * gestures. Incoming positions go through `latest01` to handleAsyncUpdate(), either directly or by
 * way of the message queue. Outgoing ones need begin_gesture(), set_value_in_gesture() and
 * end_gesture() in that order, which set_value() does in one call.
 */
#include "uikit/sync/float_value_syncer.h"

#include "params/float_value.h"
#include "state/zent_undo_manager.h"

namespace zent {

FloatValueSyncer::FloatValueSyncer(std::shared_ptr<FloatValue> synced_value, ZentUndoManager* undo_manager)
    : value(std::move(synced_value)), undo(undo_manager) {
    value->_on_value01_changed.connect(this, [this](float value01) {
        latest01 = value01;
        if (juce::MessageManager::existsAndIsCurrentThread()) {
            // Drops an update still queued from another thread, which would only emit this same
            // position again.
            cancelPendingUpdate();
            handleAsyncUpdate();
        } else {
            triggerAsyncUpdate();
        }
    });
}

FloatValueSyncer::~FloatValueSyncer() {
    unlink_all();
    cancelPendingUpdate();
    end_gesture();
}

void FloatValueSyncer::handleAsyncUpdate() {
    const auto& range = value->range();
    _on_float_value_changed.emit(
        range.snapToLegalValue(range.convertFrom0to1(std::clamp(latest01.load(), 0.0f, 1.0f))));
}

void FloatValueSyncer::set_value(float real_value) {
    // A listener of the value may re-bind the widget, which deletes this syncer.
    const juce::WeakReference<Receiver> alive(this);
    begin_gesture();
    set_value_in_gesture(real_value);
    if (alive != nullptr)
        end_gesture();
}

void FloatValueSyncer::begin_gesture() {
    if (std::exchange(in_gesture, true))
        return;

    if (undo != nullptr)
        undo->begin_transaction(value->get_undo_name());
    value->begin_gesture();
}

void FloatValueSyncer::set_value_in_gesture(float real_value) {
    // Setting the value may delete this syncer; the copy keeps the value and its range alive until
    // the call returns.
    const auto kept_value = value;
    const auto& range = kept_value->range();
    // Snapped before the comparison: with an interval of 1, moving from 3.2 to 3.4 stays at 3 and
    // writes nothing.
    const float value01 = range.convertTo0to1(range.snapToLegalValue(real_value));
    if (value01 != kept_value->get_value01())
        kept_value->set_value01_now(value01);
}

void FloatValueSyncer::end_gesture() {
    if (!std::exchange(in_gesture, false))
        return;

    value->end_gesture();
    if (undo != nullptr)
        undo->end_transaction();
}

} // namespace zent
