/*
 * Keeps the raw note dimension for each voice and applies curve and amount on every read, so a
 * change to either also reaches held notes.
 */
#include "modulation/sources/note_sources.h"

#include "params/dyn_params.h"
#include "vocabulary/state_ids.h"

namespace zent {

float NoteModSrc::value_for_voice(int voice_index) const {
    return map(raw_values.get(voice_index)) * amount.for_voice(voice_index);
}

float NoteModSrc::global_value() const {
    // A plain maximum would lose downward bends: of -0.8 and 0 it would pick 0.
    return is_bipolar() ? extreme_over_active_voices() : max_over_active_voices();
}

juce::ValueTree make_strike_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::STRIKE));
}
juce::ValueTree make_pressure_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::PRESSURE));
}
juce::ValueTree make_slide_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::SLIDE));
}
juce::ValueTree make_lift_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::LIFT));
}
juce::ValueTree make_glide_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::GLIDE));
}

} // namespace zent
