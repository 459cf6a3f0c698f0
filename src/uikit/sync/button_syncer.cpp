/*
 * Carries a switch's value to the button through show(), and a click back to the value through
 * buttonClicked(). Setting the toggle state notifies this class too, so `updating` marks such
 * changes and keeps them from being written back.
 */
#include "uikit/sync/button_syncer.h"

#include "params/float_value.h"

namespace zent {

ButtonSyncer::ButtonSyncer(std::shared_ptr<FloatValue> value, juce::Button& synced_button, ZentUndoManager* undo)
    : button(synced_button), value_syncer(std::move(value), undo) {
    show(value_syncer.value->get_value01() > 0.5f);
    value_syncer._on_float_value_changed.connect(this, [this](float real_value) { show(real_value > 0.5f); });
    button.addListener(this);
}

ButtonSyncer::~ButtonSyncer() {
    unlink_all();
    button.removeListener(this);
}

void ButtonSyncer::show(bool on) {
    // The button's listeners may re-bind it, which deletes this syncer.
    const juce::WeakReference<Receiver> alive(this);
    // The earlier flag is restored, not cleared, so a show() nested in another leaves the outer
    // one still guarded.
    const bool was_updating = std::exchange(updating, true);
    button.setToggleState(on, juce::sendNotificationSync);
    if (alive != nullptr)
        updating = was_updating;
}

void ButtonSyncer::buttonClicked(juce::Button*) {
    if (updating)
        return;

    const float position = button.getToggleState() ? 1.0f : 0.0f;
    // The flag serves one click. That click writes to the value directly, because value_syncer
    // would begin a transaction of its own.
    if (std::exchange(next_click_joins_open_step, false)) {
        const auto value = value_syncer.value; // A listener may re-bind the button, which deletes this syncer.
        value->begin_gesture();
        value->set_value01_now(position);
        value->end_gesture();
    } else {
        value_syncer.set_value(position);
    }
}

} // namespace zent
