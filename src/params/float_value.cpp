/*
 * Holds what all shared values have in common: conversion between real value and position, text
 * formatting, and change signals. Subclasses supply the value itself; get_value01() converts it
 * and remembers the last pair, and post_change() defers a signal to the message loop.
 */
#include "params/float_value.h"

#include <limits>

namespace zent {
namespace {

constexpr int DEFAULT_DECIMALS = 2;

// Equal to nothing, so the first read converts.
constexpr float NO_VALUE = std::numeric_limits<float>::quiet_NaN();

} // namespace

FloatValue::FloatValue(juce::NormalisableRange<float> range, juce::String id_to_use, juce::String type_id_to_use,
                       const juce::String& name)
    : last_conversion(Conversion{NO_VALUE, NO_VALUE}), value_range(std::move(range)), id(std::move(id_to_use)),
      type_id(std::move(type_id_to_use)), undo_name("change " + name) {
    static_assert(std::atomic<Conversion>::is_always_lock_free);
    set_text_functions(DEFAULT_DECIMALS);
}

// A callback still pending would reach a destroyed object and its pure virtual get_value().
FloatValue::~FloatValue() {
    cancelPendingUpdate();
}

float FloatValue::get_value01() const {
    const float value = get_value();
    // Relaxed order is enough, as the pair is complete in itself and guards no other data. Threads
    // that race here at worst repeat a conversion.
    auto conversion = last_conversion.load(std::memory_order_relaxed);
    if (conversion.value != value) {
        conversion = {value, to01(value)};
        last_conversion.store(conversion, std::memory_order_relaxed);
    }
    return conversion.value01;
}

void FloatValue::begin_gesture() {
    _on_gesture_changed.emit(true);
}

void FloatValue::end_gesture() {
    _on_gesture_changed.emit(false);
}

float FloatValue::from01(float value01) const {
    return value_range.convertFrom0to1(juce::jlimit(0.0f, 1.0f, value01));
}

float FloatValue::to01(float value) const {
    // Snapping first brings a value outside the range to its nearest end.
    return value_range.convertTo0to1(value_range.snapToLegalValue(value));
}

void FloatValue::set_text_functions(int decimals) {
    value_to_text = [decimals](float value) { return juce::String(value, decimals); };
    text_to_value = [](const juce::String& text) { return text.getFloatValue(); };
}

void FloatValue::post_change() {
    triggerAsyncUpdate();
}

void FloatValue::handleAsyncUpdate() {
    _on_value01_changed.emit(get_value01());
}

} // namespace zent
