/*
 * Times `processBlock` while a given number of notes is held, with and without modulations. The
 * rig is first brought to rest and given white noise on its lanes, and the notes are struck in an
 * untimed second of rendering. The timed loop then plays on without further events, and one last
 * untimed block comes before the voices and grains are counted.
 */
#include "core/tree_helpers.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "support/test_signals.h"
#include "synth/tarvo_synth.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

constexpr int RATE = 48000;
constexpr int BLOCK_SIZE = 256;

/// Sixteen modulations from eight per-voice sources, on parameters that change neither the grains' number nor the
/// stages in use.
void add_modulations(TarvoModel& model) {
    const juce::StringArray destinations{"out_1",
                                         "pan_1",
                                         "out_2",
                                         "pan_2",
                                         "cutoff",
                                         "reso",
                                         "linked_grain_gain",
                                         "linked_grain_pan",
                                         "linked_grain_skew",
                                         "linked_pos_offset"};
    // Runs on across the sources, so 16 modulations go round 10 destinations, and the first six,
    // `out_1` to `reso`, get two each.
    int next = 0;
    for (const auto* type : {"LFO", "RANDOM", "STEPS", "ADSR", "PRESSURE", "SLIDE", "STRIKE", "KEYTRACK"}) {
        const auto source = model.mod_strip->add_mod_src(type);
        for (const auto* glide : {"rnd_attack", "rnd_release"})
            if (const auto time_ms = model.param_registry->get_dyn_param(source, glide))
                time_ms->set_value(200.0f);
        for (const float depth : {0.1f, -0.1f})
            model.mod_registry->add_modulation(get_object_id(source), destinations[next++ % destinations.size()],
                                               depth);
    }
}

/// The whole `processBlock`, while `state.range(0)` notes are held on six stereo lanes at default settings. The notes
/// lie about the lanes' pitch, so that some read the cubic level and some the linear ones.
void held_voices(benchmark::State& state, bool modulated) {
    const auto num_notes = static_cast<int>(state.range(0));
    ProcessorRig rig(RATE, BLOCK_SIZE);
    if (!pump_until([&] { return rig.model.count_lane_jobs() == 0; }))
        return state.SkipWithError("The lanes did not settle.");
    if (modulated)
        add_modulations(rig.model);
    pump_messages();

    const auto noise = [](int seed) {
        return std::make_shared<MultiMonoSample>(test::white_noise(10 * RATE, seed), RATE, 440.0, 10);
    };
    for (int lane = 0; lane < NUM_LANES; ++lane)
        rig.model.synth->set_lane_samples(lane, noise(2 * lane), noise(2 * lane + 1));
    // Lets the synth pick up the noise before a note starts.
    rig.render(RATE / 10);

    juce::MidiBuffer midi;
    // Each note starts 300 samples after the one before: the 64th, on key 87, starts at sample
    // 18900, within the 48000 rendered.
    for (int i = 0; i < num_notes; ++i)
        midi.addEvent(juce::MidiMessage::noteOn(1, 24 + i, 1.0f), 300 * i);
    rig.render(RATE, midi);
    // Left in, the note-ons would go into the timed blocks too.
    midi.clear();

    juce::AudioBuffer<float> audio(2, BLOCK_SIZE);
    for (auto _ : state)
        rig.processor.processBlock(audio, midi);

    rig.model.synth->grain_positions->requested = true;
    rig.processor.processBlock(audio, midi);

    using Counter = benchmark::Counter;
    state.counters["voices"] = rig.model.synth->get_active_voices();
    state.counters["grains"] = rig.model.synth->get_grains_total();
    // Time per block over 1 % of the block's length: 256 samples last 5.33 ms, so a block that
    // takes 533 µs gives 10.
    state.counters["percent_of_core"] =
        Counter(0.01 * BLOCK_SIZE / RATE, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// No notes gives the cost of the idle instance, to set against that of 64.
BENCHMARK_CAPTURE(held_voices, plain, false)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(held_voices, modulated, true)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zent
