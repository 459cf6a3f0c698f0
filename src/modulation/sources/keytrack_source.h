#pragma once

#include "modulation/linear_curve.h"
#include "modulation/mod_src.h"
#include "modulation/voice_values.h"

namespace zent {

/// The note number, seen through the mapping curve as it was when the note started.
class ModSrcKeytrack final : public IModSrc {
public:
    ModSrcKeytrack(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth)
        : IModSrc(uuid, synth), curve(tree), values(synth.get_voice_count()) {}

    void retire() override { curve.unlink_all(); }
    void on_note_on(ModVoice& voice) override;

    float value_for_voice(int voice_index) const override { return values.get(voice_index); }
    float global_value() const override { return max_over_active_voices(); }
    bool is_bipolar() const override { return false; }

private:
    LinearCurve curve;
    VoiceValues values;
};

juce::ValueTree make_keytrack_tree();

} // namespace zent
