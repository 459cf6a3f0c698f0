/*
 * Steps through a row of level parameters. `advance` moves a slot's phase on, `step_of` turns it
 * into a step, and that step's value goes into `levels`. The phases are atomic because
 * `get_current_steps` reads them on the message thread while they advance.
 */
#include "modulation/sources/steps_source.h"

#include <algorithm>

#include "params/dyn_params.h"
#include "vocabulary/state_ids.h"

namespace zent {

ModSrcSteps::ModSrcSteps(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth)
    : ClockedModSrc(tree, uuid, synth), retrigger(get_source_param(synth, tree, "retrigger")),
      n_steps(get_source_param(synth, tree, "n_steps")), phases(num_slots()) {
    for (int step = 0; step < NUM_STEP_PARAMS; ++step)
        steps.push_back(get_source_param(synth, tree, step_param_id(step)));
}

void ModSrcSteps::on_note_on(ModVoice& voice) {
    // Without retrigger a note leaves the phase where it is, so the sequence runs on across notes.
    if (is_switched_on(*retrigger))
        phases[static_cast<size_t>(slot_of(voice.index))].store(0.0, std::memory_order_relaxed);
}

void ModSrcSteps::advance(int slot, int num_samples) {
    auto& phase = phases[static_cast<size_t>(slot)];
    phase.store(wrap(phase + cycles_in(slot, num_samples)), std::memory_order_relaxed);
    levels.set(slot, read(*steps[static_cast<size_t>(step_of(slot))], slot));
}

int ModSrcSteps::step_of(int slot) const {
    // With 4.5 steps, phase 0.95 gives 4.275, hence step 4, which lasts half as long as the
    // others.
    const auto step = static_cast<int>(n_steps->get_unmodulated_value() * phases[static_cast<size_t>(slot)]);
    // Keeps the index inside `steps`, whatever the count.
    return std::clamp(step, 0, NUM_STEP_PARAMS - 1);
}

juce::Array<int> ModSrcSteps::get_current_steps() const {
    juce::Array<int> current;
    if (is_per_voice())
        for_each_sounding_voice(synth, [&](int voice) { current.add(step_of(voice)); });
    else
        current.add(step_of(shared_slot));
    return current;
}

std::pair<float, float> ModSrcSteps::get_step_levels(int step) const {
    if (step < 0 || step >= NUM_STEP_PARAMS)
        return {};
    const auto& level = *steps[static_cast<size_t>(step)];
    return {level.get_value01(), level.get_modulated_value01()};
}

juce::ValueTree make_steps_tree() {
    return make_node_with_dyn_params(ids::STEPS);
}

} // namespace zent
