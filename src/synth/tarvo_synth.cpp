/*
 * Runs an instrument whose voices play grains from the lanes' samples and add their sound to two
 * buses, from which an effects rack makes the output. `before_render` takes in new samples and
 * reports grains, `before_voices` empties the buses, and `after_voices` runs the rack on what the
 * voices have added. New samples wait in pending slots until a poll moves them to `current`, which
 * is what the voices read.
 */
#include "synth/tarvo_synth.h"

#include "effects/fx_rack.h"
#include "params/param_registry.h"
#include "synth/synth_params.h"
#include "synth/tarvo_voice.h"

namespace zent {
namespace {

constexpr int GRAIN_POSITIONS_PER_LANE = 1000;

GrainPos describe(const Grain& grain, int voice_index) {
    // The position is floored to a whole sample and given as a fraction of the level's stored
    // length: 250.7 in a level of 1000 becomes 0.25.
    return {.position = static_cast<float>(std::floor(grain.position) / grain.level->stored_length()),
            .voice = voice_index,
            .amplitude = 0.5f * grain.window()};
}

} // namespace

// The rack is built from the two buses and `rack_out`, so the class must declare all three before
// `rack`.
TarvoSynth::TarvoSynth(std::shared_ptr<ModSrcProvider> source_provider,
                       const std::shared_ptr<ParamRegistry>& param_registry, std::shared_ptr<const Playhead> transport,
                       std::shared_ptr<FxStripState> fx_strip, std::shared_ptr<const FxRegistry> fx_registry)
    : Synth(param_registry->get_num_voices(), std::move(source_provider), param_registry, transport),
      grain_positions(std::make_shared<GrainPositions>(GRAIN_POSITIONS_PER_LANE)),
      synth_params(std::make_unique<SynthParams>(*param_registry)),
      rack(std::make_unique<FxRack>(std::move(fx_strip), std::move(fx_registry), param_registry, transport, bus_1,
                                    bus_2, rack_out)) {
    for (int i = 0; i < get_voice_count(); ++i) {
        auto voice = std::make_unique<TarvoVoice>(*this);
        // The base class takes ownership of the voice, so the typed pointer for
        // `publish_grain_positions` is taken before the move.
        grain_voices.push_back(voice.get());
        add_voice(std::move(voice));
    }
}

// Defined here because the header only forward-declares `FxRack` and `SynthParams`, and their
// owning pointers need the full types to delete them.
TarvoSynth::~TarvoSynth() = default;

void TarvoSynth::set_lane_samples(int lane, SampleSet left, SampleSet right) {
    if (!juce::isPositiveAndBelow(lane, NUM_LANES))
        return;
    auto& slots = lanes[static_cast<size_t>(lane)];
    slots.pending_left.set(std::move(left));
    slots.pending_right.set(std::move(right));
}

float TarvoSynth::get_lane_grain_gain(int lane) const {
    return synth_params->is_lane_on(lane) ? synth_params->get_grain_gain(lane) : 0.0f;
}

std::array<float, NUM_LANES> TarvoSynth::get_lane_grain_gains() const {
    std::array<float, NUM_LANES> gains{};
    for (int lane = 0; lane < NUM_LANES; ++lane)
        gains[static_cast<size_t>(lane)] = get_lane_grain_gain(lane);
    return gains;
}

void TarvoSynth::reset_all() {
    Synth::reset_all();
    rack->reset();
}

void TarvoSynth::sample_rate_changed(double rate) {
    rack->set_sample_rate(rate);
}

void TarvoSynth::before_render(int n) {
    poll_lane_sources(n);
    publish_grain_positions();
}

void TarvoSynth::before_voices(int n) {
    // Voices add to the buses and do not overwrite them, so without this the last block would be
    // heard again.
    bus_1->clear(n);
    bus_2->clear(n);
}

void TarvoSynth::after_voices(StereoBuffer& out, int n) {
    // The output is copied from `rack_out` alone, so the rack is run even while it is bypassed.
    rack->bypassed = !synth_params->is_fx_rack_on();
    rack->process(n);
    out.copy_from(*rack_out, n);
}

// A lane that is empty when a note starts stays silent for that note, so an idle synth does not wait for the countdown.
void TarvoSynth::poll_lane_sources(int n) {
    // `tick` stands first so that the countdown advances on every call, whether or not a voice is
    // active.
    if (lane_poll.tick(n) || get_active_voices() == 0)
        for (auto& slots : lanes)
            slots.current = {slots.pending_left.poll(), slots.pending_right.poll()};
}

void TarvoSynth::publish_grain_positions() {
    if (!grain_positions->requested)
        return;

    // The share fits even if all grains are on one lane: a capacity of 1000 and 3 active voices
    // give 333 each, 999 in all. The `max` avoids a division by zero when no voice is active.
    const int share_per_voice = grain_positions->capacity / std::max(get_active_voices(), 1);
    int total = 0;
    grain_positions->clear();
    for (const auto* voice : grain_voices) {
        const auto& list = voice->get_grains();
        // Counts the whole list, including grains beyond the voice's share.
        total += list.count();
        for (const auto& grain : list.grains().first(static_cast<size_t>(std::min(list.count(), share_per_voice))))
            grain_positions->add(grain.lane, describe(grain, voice->index));
    }
    grains_total = total;
    // Lowered last, since the lists may be half filled while the flag is up.
    grain_positions->requested = false;
}

} // namespace zent
