/*
 * Stores each voice's note number, mapped by the curve, when its note starts.
 */
#include "modulation/sources/keytrack_source.h"

#include "modulation/sources/mapped_source.h"
#include "params/dyn_params.h"
#include "vocabulary/state_ids.h"

namespace zent {

void ModSrcKeytrack::on_note_on(ModVoice& voice) {
    // Note 60 enters the curve as 60/127, about 0.472.
    values.set(voice.index, curve.map_unipolar(midi_value_to01(voice.get_note().initialNote)));
}

juce::ValueTree make_keytrack_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::KEYTRACK));
}

} // namespace zent
