/*
 * Connects a host parameter to the signals of FloatValue. Setters write to the parameter, whose
 * listener callbacks come back to this object. On the message thread they emit directly; elsewhere
 * they set atomic marks, which ParamRegistry's timer collects through emit_pending().
 */
#include "params/host_parameter.h"

#include <utility>

namespace zent {

HostParameter::HostParameter(juce::AudioParameterFloat& host_param, int decimals, bool is_automatable)
    : FloatValue(host_param.range, host_param.paramID, host_param.paramID, host_param.name), param(host_param),
      automatable(is_automatable) {
    set_text_functions(decimals);
    param.addListener(this);
}

HostParameter::~HostParameter() {
    detach();
}

void HostParameter::detach() {
    // Clearing the flag makes a second call harmless, so the destructor does not touch a parameter
    // that may be gone after an earlier detach().
    if (std::exchange(is_attached, false))
        param.removeListener(this);
}

float HostParameter::get_default_value01() const {
    return static_cast<const juce::AudioProcessorParameter&>(param).getDefaultValue();
}

void HostParameter::set_value01(float value01) {
    param.setValueNotifyingHost(value01);
    // The callback has already announced the requested position. If the stored value reads back
    // differently, a later signal carries the real one.
    if (get_value01() != value01)
        post_change();
}

void HostParameter::set_value01_now(float value01) {
    param.setValueNotifyingHost(value01);
    if (get_value01() != value01)
        _on_value01_changed.emit(value01);
}

void HostParameter::begin_gesture() {
    param.beginChangeGesture();
    FloatValue::begin_gesture();
}

void HostParameter::end_gesture() {
    param.endChangeGesture();
    FloatValue::end_gesture();
}

void HostParameter::emit_pending() {
    // Taken before the change mark, so that a change made ahead of a gesture's end is seen along
    // with it. Receivers then hear began, value, ended in that order.
    const auto gesture = pending_gesture.exchange(Gesture::none);

    if (gesture == Gesture::began)
        _on_gesture_changed.emit(true);
    // The mark is cleared before the value is read, so a change arriving in between is signalled
    // next time rather than lost.
    if (is_change_pending.exchange(false))
        _on_value01_changed.emit(get_value01());
    if (gesture == Gesture::ended)
        _on_gesture_changed.emit(false);
}

void HostParameter::parameterValueChanged(int, float value01) {
    if (juce::MessageManager::existsAndIsLockedByCurrentThread())
        _on_value01_changed.emit(value01);
    else if (automatable)
        is_change_pending = true;
}

void HostParameter::parameterGestureChanged(int, bool is_starting) {
    if (juce::MessageManager::existsAndIsLockedByCurrentThread()) {
        // Drops an older mark, which would otherwise be emitted after this newer gesture.
        pending_gesture = Gesture::none;
        _on_gesture_changed.emit(is_starting);
    } else {
        pending_gesture = is_starting ? Gesture::began : Gesture::ended;
    }
}

} // namespace zent
