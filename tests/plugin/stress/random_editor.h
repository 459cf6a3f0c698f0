#pragma once

#include "support/processor/processor_rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace zent {

/// Edits an instance at random, through the operations that the editor calls.
class RandomEditor {
public:
    RandomEditor(ProcessorRig& rig, juce::Random& random) : model(rig.model), random(random) {}

    /// One undo step, or none if the edit that was drawn changes nothing.
    void edit();

    /// Fills the lanes, adds sources, effects and modulations, and moves every parameter.
    void make_random_patch();

    /// Two lanes, every kind of source and effect, and some modulations. The parameters stay, so it is sure to sound.
    void make_full_patch();

    /// Two lanes, four kinds of source, one effect and some modulations: quick to load. Variants differ in the kinds.
    void make_small_patch(int variant);

    /// Takes out the random sources and the grains' jitter.
    void remove_chance();

    /// Resets those parameters that silence most random patches.
    void make_audible();

    /// A source that follows the tempo has its rate rewritten by a timer and without undo, so trees that are to be
    /// compared must do without.
    bool may_sync_to_tempo = true;

    /// A delay's feedback or a shimmer's size near the top keeps the sound going for ever, by design. A test that waits
    /// for silence keeps them below this, and leaves them unmodulated.
    float max_feedback01 = 1.0f;

private:
    void edit_lane();
    void edit_sources();
    void edit_effects();
    void add_modulation(float max_depth);
    void remove_modulation();
    void fill_lane(int lane);
    void move_parameter(const juce::String& key);
    juce::StringArray parameter_keys() const;
    bool is_capped_feedback(const juce::String& key) const;
    juce::ValueTree any_source();

    TarvoModel& model;
    juce::Random& random;
};

/// The tree and all that lies below it.
std::vector<juce::ValueTree> all_nodes(const juce::ValueTree& tree);

/// Names the first difference. The order of a node's properties does not count, nor does the unsaved mark.
testing::AssertionResult same_tree(const juce::ValueTree& a, const juce::ValueTree& b);

/// Returns once the lanes have been rebuilt.
void wait_for_lanes(ProcessorRig& rig);

/// Also renders until the synth has looked for new samples, so that the next note plays them.
void get_ready_to_play(ProcessorRig& rig);

} // namespace zent
