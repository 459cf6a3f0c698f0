/*
 * Sets a slider up with a value's range, texts and default, then keeps the two in step. The
 * value's changes arrive in show(), and the slider's go out through sliderValueChanged() between
 * the start and end of a drag. `updating` keeps what show() sets from being written back.
 */
#include "uikit/sync/slider_syncer.h"

#include "params/float_value.h"
#include "uikit/component_observer.h"

namespace zent {

namespace {

/// A range that maps and snaps exactly as the single-precision one does.
juce::NormalisableRange<double> as_slider_range(const juce::NormalisableRange<float>& range) {
    // The functions hold a copy of the range and ignore the limits they are passed, so the slider
    // gets the same float results as the value does.
    juce::NormalisableRange<double> result(
        range.start, range.end,
        [range](double, double, double value01) { return range.convertFrom0to1(static_cast<float>(value01)); },
        [range](double, double, double value) { return range.convertTo0to1(static_cast<float>(value)); },
        [range](double, double, double value) { return range.snapToLegalValue(static_cast<float>(value)); });
    // This constructor leaves the interval at 0, and the slider takes its number of decimal places
    // from it.
    result.interval = range.interval;
    return result;
}

} // namespace

SliderSyncer::SliderSyncer(std::shared_ptr<FloatValue> value, juce::Slider& synced_slider, ZentUndoManager* undo)
    : slider(synced_slider), value_syncer(value, undo) {
    value_syncer._on_float_value_changed.connect(this, &SliderSyncer::show);

    // Both functions capture the value and not this syncer, since the slider keeps them after the
    // syncer is gone.
    slider.valueFromTextFunction = [value](const juce::String& text) { return value->text_to_value(text); };
    slider.textFromValueFunction = [value](double real) { return value->value_to_text(static_cast<float>(real)); };
    slider.setDoubleClickReturnValue(true,
                                     value->range().snapToLegalValue(value->from01(value->get_default_value01())));
    slider.setNormalisableRange(as_slider_range(value->range()));
    slider.setVelocityModeParameters(1.0, 1, 0.0, true, FINE_MODIFIERS);

    // The new range may have moved the slider without a word.
    slider.setValue(value->get_value(), juce::dontSendNotification);
    // A silent setValue() skips this hook, so it is called by hand to let the slider's class take
    // in the new value.
    slider.valueChanged();
    // Added last, so that the set-up above isn't taken for the user's changes.
    slider.addListener(this);
}

SliderSyncer::~SliderSyncer() {
    unlink_all();
    slider.removeListener(this);
}

void SliderSyncer::show(float real_value) {
    const juce::ScopedValueSetter scope(updating, true);
    slider.setValue(real_value, juce::sendNotificationSync);
}

void SliderSyncer::sliderValueChanged(juce::Slider*) {
    if (!updating && !is_right_button_down())
        value_syncer.set_value_in_gesture(static_cast<float>(slider.getValue()));
}

void SliderSyncer::sliderDragStarted(juce::Slider*) {
    value_syncer.begin_gesture();
}

void SliderSyncer::sliderDragEnded(juce::Slider*) {
    // A drag with the right button has moved the slider alone.
    show(get_value()->get_value());
    value_syncer.end_gesture();
}

} // namespace zent
