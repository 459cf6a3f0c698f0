#pragma once

#include "params/float_value.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace zent {

/// A value that lives in one of the host's parameters.
///
/// A change or gesture made on the message thread, or under its lock, is signalled at once. One made on any other
/// thread only leaves a mark for emit_pending(), as even posting a message may allocate.
class HostParameter final : public FloatValue, private juce::AudioProcessorParameter::Listener {
public:
    /// Unless `automatable`, value changes made on other threads are not signalled at all.
    HostParameter(juce::AudioParameterFloat& param, int decimals, bool automatable);
    ~HostParameter() override;

    float get_value() const override { return param.get(); }
    float get_default_value01() const override;
    void set_value01(float value01) override;
    void set_value01_now(float value01) override;
    void begin_gesture() override;
    void end_gesture() override;

    /// Signals the latest value and gesture that other threads have left. Message thread.
    void emit_pending();

    /// Stops listening, so that this object may be destroyed after the host's parameter. It may not be used again.
    void detach();

private:
    enum class Gesture { none, began, ended };

    void parameterValueChanged(int index, float value01) override;
    void parameterGestureChanged(int index, bool is_starting) override;

    juce::AudioParameterFloat& param;
    const bool automatable;
    bool is_attached = true;
    std::atomic<bool> is_change_pending{false};
    std::atomic<Gesture> pending_gesture{Gesture::none};
};

} // namespace zent
