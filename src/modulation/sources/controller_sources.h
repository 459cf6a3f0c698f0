#pragma once

#include <atomic>

#include "modulation/sources/mapped_source.h"

namespace zent {

/// A source that holds the last position of a controller, the same for all voices.
class ControllerModSrc : public MappedModSrc {
public:
    using MappedModSrc::MappedModSrc;

    float value_for_voice(int) const override { return global_value(); }
    float global_value() const override { return map(raw_value) * amount.global(); }

protected:
    std::atomic<float> raw_value{0.0f};
};

/// The pitch wheel of MIDI channel 1.
class ModSrcPbWheel final : public ControllerModSrc {
public:
    using ControllerModSrc::ControllerModSrc;

    void on_pitch_wheel(float value) override { raw_value = value; }
    bool is_bipolar() const override { return true; }
};

/// The MIDI controller that the tree's "CC_NUM" names, on any channel.
class ModSrcCC final : public ControllerModSrc, private Receiver {
public:
    ModSrcCC(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth);
    ~ModSrcCC() override { unlink_all(); }

    void retire() override;
    void on_controller(int channel, int controller, int value) override;

    /// The names of the controllers 1 to 127.
    static const juce::StringArray& get_cc_names();
    static juce::String get_cc_name(int number);

private:
    ValueTreeSignals tree_signals;
    std::atomic<int> cc_number;
};

juce::ValueTree make_pb_wheel_tree();
juce::ValueTree make_cc_tree();

} // namespace zent
