/*
 * Gives each slot a random target and lets its output glide there block by block. Free running,
 * `advance` draws again whenever the phase wraps, and a note merely restarts the phase; otherwise
 * the draw comes from `on_note_on`, and `advance` only glides. Either way `glide` publishes to
 * `levels`, which `value_for_voice` reads and scales by the amount.
 */
#include "modulation/sources/random_source.h"

#include <cmath>

#include "params/dyn_params.h"
#include "vocabulary/state_ids.h"

namespace zent {

namespace {
constexpr double MIN_GLIDE_MS = 0.001; // Anything shorter is a jump.
}

ModSrcRandom::ModSrcRandom(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth)
    : ClockedModSrc(tree, uuid, synth), bipolar(get_source_param(synth, tree, "bipolar")),
      pulsed(get_source_param(synth, tree, "pulsed")), rise_ms(get_source_param(synth, tree, "rnd_attack")),
      fall_ms(get_source_param(synth, tree, "rnd_release")), curve(with_mapping_curve(tree)), generators(num_slots()) {}

void ModSrcRandom::retire() {
    ClockedModSrc::retire();
    curve.unlink_all();
}

void ModSrcRandom::on_note_on(ModVoice& voice) {
    const int slot = slot_of(voice.index);
    if (is_free_running()) {
        generator(slot).phase = 0.0;
        return;
    }
    // Each triggered note glides from zero modulation: a bipolar 0.5 comes out as 2 * 0.5 - 1 = 0.
    generator(slot).output = is_bipolar() ? 0.5 : 0.0;
    draw(slot);
    // One sample's glide replaces the previous note's level in `levels` before the next `advance`.
    glide(slot, 1);
}

float ModSrcRandom::value_for_voice(int voice_index) const {
    const float level = levels.get(slot_of(voice_index));
    return (is_bipolar() ? 2.0f * level - 1.0f : level) * amount.for_voice(voice_index);
}

void ModSrcRandom::advance(int slot, int num_samples) {
    if (is_free_running()) {
        auto& phase = generator(slot).phase;
        phase += cycles_in(slot, num_samples);
        // A block that spans several cycles still draws once.
        if (phase >= 1.0) {
            phase = wrap(phase);
            draw(slot);
        }
    }
    glide(slot, num_samples);
}

void ModSrcRandom::draw(int slot) {
    generator(slot).target = curve.map_unipolar(random.nextFloat());
}

// A one-pole smoother with the time scale of a ballistics filter. Its target holds still within a block, so the
// block's steps can be taken as one.
void ModSrcRandom::glide(int slot, int num_samples) {
    auto& [phase, target, output] = generator(slot);
    if (output != target) {
        const double time_ms = read(target > output ? *rise_ms : *fall_ms, slot);
        const double elapsed_ms = 1000.0 * seconds_in(num_samples);
        // When the elapsed time equals the set time, exp(-2 pi), about 0.2 % of the distance, is
        // left.
        const double remaining =
            time_ms < MIN_GLIDE_MS ? 0.0 : std::exp(-juce::MathConstants<double>::twoPi * elapsed_ms / time_ms);
        output = target + (output - target) * remaining;
    }
    levels.set(slot, static_cast<float>(output));
}

juce::ValueTree make_random_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::RANDOM));
}

} // namespace zent
