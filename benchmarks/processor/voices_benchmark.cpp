#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "support/test_signals.h"
#include "synth/tarvo_synth.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

constexpr int RATE = 48000;
constexpr int BLOCK_SIZE = 256;

/// The whole `processBlock`, while `state.range(0)` notes are held on six stereo lanes at default settings. The notes
/// lie about the lanes' pitch, so that some read the cubic level and some the linear ones.
void held_voices(benchmark::State& state) {
    const auto num_notes = static_cast<int>(state.range(0));
    ProcessorRig rig(RATE, BLOCK_SIZE);
    if (!pump_until([&] { return rig.model.count_lane_jobs() == 0; }))
        return state.SkipWithError("The lanes did not settle.");
    pump_messages();

    const auto noise = [](int seed) {
        return std::make_shared<MultiMonoSample>(test::white_noise(10 * RATE, seed), RATE, 440.0, 10);
    };
    for (int lane = 0; lane < NUM_LANES; ++lane)
        rig.model.synth->set_lane_samples(lane, noise(2 * lane), noise(2 * lane + 1));
    rig.render(RATE / 10);

    juce::MidiBuffer midi;
    for (int i = 0; i < num_notes; ++i)
        midi.addEvent(juce::MidiMessage::noteOn(1, 24 + i, 1.0f), 300 * i);
    rig.render(RATE, midi);
    midi.clear();

    juce::AudioBuffer<float> audio(2, BLOCK_SIZE);
    for (auto _ : state)
        rig.processor.processBlock(audio, midi);

    rig.model.synth->grain_positions->requested = true;
    rig.processor.processBlock(audio, midi);

    using Counter = benchmark::Counter;
    state.counters["voices"] = rig.model.synth->get_active_voices();
    state.counters["grains"] = rig.model.synth->get_grains_total();
    state.counters["percent_of_core"] =
        Counter(0.01 * BLOCK_SIZE / RATE, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

BENCHMARK(held_voices)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zent
