/*
 * Measures the audio callback in two ways. Held notes, on noise or on factory patches, give the
 * mean cost of a block: the lanes settle, the notes are struck untimed, and the timed loop plays
 * on without events. The worst case instead times each block by itself on a thread that keeps real
 * time, while the main thread pumps messages and loads patches into the same rig. That thread is
 * joined before its times are sorted into percentiles.
 */
#include "core/tree_helpers.h"
#include "effects/fx_strip_state.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/processor/processor_rig.h"
#include "support/test_signals.h"
#include "synth/tarvo_synth.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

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
    // Counts modulations over all sources, not per source: `LFO` goes to `out_1` and `pan_1`,
    // `RANDOM` to `out_2` and `pan_2`, and from `SLIDE` on the list starts again.
    int next = 0;
    for (const auto* type : {"LFO", "RANDOM", "STEPS", "ADSR", "PRESSURE", "SLIDE", "STRIKE", "KEYTRACK"}) {
        const auto source = model.mod_strip->add_mod_src(type);
        // A source without these parameters yields null and is left as it is.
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
    // No lane job may still be at work when the noise goes in below.
    if (!pump_until([&] { return rig.model.count_lane_jobs() == 0; }))
        return state.SkipWithError("The lanes did not settle.");
    if (modulated)
        add_modulations(rig.model);
    pump_messages();

    const auto noise = [](int seed) {
        return std::make_shared<MultiMonoSample>(test::white_noise(10 * RATE, seed), RATE, 440.0, 10);
    };
    // Seeds 2n and 2n + 1 give the two channels of lane n different noise, and no two lanes share
    // a seed.
    for (int lane = 0; lane < NUM_LANES; ++lane)
        rig.model.synth->set_lane_samples(lane, noise(2 * lane), noise(2 * lane + 1));
    rig.render(RATE / 10);

    juce::MidiBuffer midi;
    for (int i = 0; i < num_notes; ++i)
        midi.addEvent(juce::MidiMessage::noteOn(1, 24 + i, 1.0f), 300 * i);
    rig.render(RATE, midi);
    // The notes stay held, as no note-off is ever sent; only their note-ons must not be repeated.
    midi.clear();

    juce::AudioBuffer<float> audio(2, BLOCK_SIZE);
    for (auto _ : state)
        rig.processor.processBlock(audio, midi);

    // Set after the timed loop, so that the cost of the request stays out of the result.
    rig.model.synth->grain_positions->requested = true;
    rig.processor.processBlock(audio, midi);

    using Counter = benchmark::Counter;
    state.counters["voices"] = rig.model.synth->get_active_voices();
    state.counters["grains"] = rig.model.synth->get_grains_total();
    // The rate flag divides the iterations by the CPU time and the inversion turns that over,
    // which leaves time per block in units of 1 % of 5.33 ms.
    state.counters["percent_of_core"] =
        Counter(0.01 * BLOCK_SIZE / RATE, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

/// 64 notes held on a factory patch, on the thirteen keys from `state.range(0)` up, a few on each key on channels of
/// their own. The patch's attacks are over before the timing starts.
void factory_patch(benchmark::State& state, const char* relative_path) {
    constexpr int NUM_NOTES = 64;
    constexpr int NUM_KEYS = 13;
    constexpr int FIRST_MEMBER_CHANNEL = 2;
    constexpr int NUM_MEMBER_CHANNELS = 15;
    ProcessorRig rig(RATE, BLOCK_SIZE);
    // Loading only starts the lane jobs, so a successful load must still be waited for.
    if (!rig.model.load_patch(source_file("resources/factory").getChildFile(relative_path), true) ||
        !pump_until([&] { return rig.model.count_lane_jobs() == 0; }))
        return state.SkipWithError("The patch did not load.");
    pump_messages();
    rig.render(RATE / 10); // The synth looks for new samples only now and then.

    juce::MidiBuffer midi;
    // As 13 and 15 have no common factor, no two of the 64 notes share both key and channel. Notes
    // 0, 13, 26, 39 and 52 all take the lowest key, on channels 2, 15, 13, 11 and 9. Twelve keys
    // get five notes and the highest gets four.
    for (int i = 0; i < NUM_NOTES; ++i)
        midi.addEvent(juce::MidiMessage::noteOn(FIRST_MEMBER_CHANNEL + i % NUM_MEMBER_CHANNELS,
                                                static_cast<int>(state.range(0)) + i % NUM_KEYS, 0.8f),
                      0);
    rig.render(2 * RATE, midi);
    midi.clear();

    juce::AudioBuffer<float> audio(2, BLOCK_SIZE);
    for (auto _ : state)
        rig.processor.processBlock(audio, midi);

    using Counter = benchmark::Counter;
    state.counters["voices"] = rig.model.synth->get_active_voices();
    state.counters["percent_of_core"] =
        Counter(0.01 * BLOCK_SIZE / RATE, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// CPU time of the calling thread, without its sleeps and the work of other threads. Only
// differences taken on one thread mean anything.
double thread_time_ms() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return 1e3 * static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_nsec);
}

/// Plays in real time, and strikes all 64 notes again whenever a load has ended them. Gives each block's thread time.
std::vector<double> play_full_chords(ProcessorRig& rig, int num_blocks) {
    constexpr int NUM_NOTES = 64;
    constexpr int NOTES_PER_BLOCK = 8;
    // Cut to 5333 whole microseconds, so 5625 blocks run about 2 ms ahead of true time.
    constexpr std::chrono::microseconds BLOCK_TIME{1'000'000LL * BLOCK_SIZE / RATE};

    juce::AudioBuffer<float> audio(2, BLOCK_SIZE);
    juce::MidiBuffer midi;
    std::vector<double> times_ms;
    int next_note = 0;
    auto due = std::chrono::steady_clock::now();
    for (int block = 0; block < num_blocks; ++block) {
        // Tested only once the whole chord has been struck; otherwise the voices still missing at
        // the start would restart it in every block. At 8 notes a block, a chord takes 8 blocks,
        // about 43 ms.
        if (next_note == NUM_NOTES && rig.model.synth->get_active_voices() < NUM_NOTES)
            next_note = 0;
        midi.clear();
        for (int i = 0; i < NOTES_PER_BLOCK && next_note < NUM_NOTES; ++i)
            midi.addEvent(juce::MidiMessage::noteOn(1, 24 + next_note++, 1.0f), 0);

        const double start_ms = thread_time_ms();
        rig.processor.processBlock(audio, midi);
        times_ms.push_back(thread_time_ms() - start_ms);
        // Steps from the former due time, not from now, so a late block is caught up and the delay
        // does not add up.
        std::this_thread::sleep_until(due += BLOCK_TIME);
    }
    return times_ms;
}

/// 64 voices, 16 modulations and all six effects for 30 s, while another patch loads every second.
void worst_block(benchmark::State& state) {
    ProcessorRig rig(RATE, BLOCK_SIZE);
    add_modulations(rig.model);
    for (const auto* type : {"REVERB", "CLOUDS", "SHIMMER", "DELAY", "PHASER", "CHORUS"})
        rig.model.fx_strip->add_fx(type);
    pump_messages();
    // Taken after the modulations and effects are in, so that both patches hold them.
    const std::array patches{rig.snapshot(), rig.snapshot()};
    for (const auto& patch : patches)
        for (int lane = 0; lane < NUM_LANES; ++lane)
            put_lane_src(patch, lane, make_stereo_lane_src(3 * RATE, lane + 1));
    rig.load(patches[0]);
    if (!pump_until([&] { return rig.model.count_lane_jobs() == 0; }))
        return state.SkipWithError("The lanes did not settle.");

    constexpr int LENGTH_S = 30;
    std::vector<double> times_ms;
    for (auto _ : state) {
        // Joined at the end of the iteration, when it leaves its scope. Until then `times_ms`
        // belongs to this thread and must not be read elsewhere.
        const std::jthread audio_thread([&] { times_ms = play_full_chords(rig, LENGTH_S * RATE / BLOCK_SIZE); });
        // Patch 0 is already loaded, so second 1 starts with patch 1 and the two alternate, 29
        // loads in all.
        for (std::size_t second = 1; second < LENGTH_S; ++second) {
            pump_for(1000);
            rig.load(patches[second % patches.size()]);
        }
    }

    // The indices below need rising order. Of 5625 blocks, the median is at 2812 and the 99.9th
    // percentile at 5619, with five slower blocks above it.
    std::ranges::sort(times_ms);
    state.counters["median_ms"] = times_ms[times_ms.size() / 2];
    state.counters["p999_ms"] = times_ms[times_ms.size() * 999 / 1000];
    state.counters["max_ms"] = times_ms.back();
}

// The figures that matter are the counters; the reported time is just the 30 s of play.
BENCHMARK(worst_block)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(held_voices, plain, false)->Arg(0)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(held_voices, modulated, true)->Arg(64)->Unit(benchmark::kMicrosecond);
// The argument is the lowest key: 24 plays keys 24 to 36, and 96 plays 96 to 108.
BENCHMARK_CAPTURE(factory_patch, init, "INIT.tarvo")->Arg(24)->Arg(60)->Arg(96)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(factory_patch, the_tarvo, "THE TARVO.tarvo")
    ->Arg(24)
    ->Arg(60)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(factory_patch, glass_bars, "Factory Content/patches/Keys/GLASS BARS.tarvo")
    ->Arg(24)
    ->Arg(60)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(factory_patch, slow_choir, "Factory Content/patches/Pads/SLOW CHOIR.tarvo")
    ->Arg(24)
    ->Arg(60)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(factory_patch, hollow_growl, "Factory Content/patches/Basses/HOLLOW GROWL.tarvo")
    ->Arg(24)
    ->Arg(60)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(factory_patch, overtone_rain, "Factory Content/patches/Textures/OVERTONE RAIN.tarvo")
    ->Arg(24)
    ->Arg(60)
    ->Arg(96)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zent
