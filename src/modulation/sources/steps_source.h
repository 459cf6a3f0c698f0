#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include "modulation/sources/clocked_source.h"

namespace zent {

/// A step sequencer: one cycle is cut into "n_steps" steps, each with a level of its own. A fractional count makes the
/// last step shorter.
class ModSrcSteps final : public ClockedModSrc {
public:
    ModSrcSteps(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth);

    void on_note_on(ModVoice& voice) override;
    bool is_bipolar() const override { return false; }

    /// The step of each sounding voice, or the one shared step. Message thread.
    juce::Array<int> get_current_steps() const;

    /// A step's level as set, and as globally modulated; both 0..1, and 0 for a step that does not exist. Any thread.
    std::pair<float, float> get_step_levels(int step) const;

private:
    void advance(int slot, int num_samples) override;
    int step_of(int slot) const;

    ParamPtr retrigger, n_steps;
    std::vector<ParamPtr> steps;
    std::vector<std::atomic<double>> phases;
};

juce::ValueTree make_steps_tree();

} // namespace zent
