// Loading six embedded stereo lanes of 30 s each, and dropping a recording, until all lanes are playable.

#include "decomposition/decomposition_job.h"
#include "platform/data_roots.h"
#include "processor/lane_jobs.h"
#include "support/audio_files.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "support/recordings.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>

namespace zent {
namespace {

constexpr int NUM_SAMPLES = 30 * 48000;
constexpr double BYTES_PER_MB = 1e6;
constexpr int RELEASE_POOL_SWEEP_MS = 2500;

/// Noise has the most spectral peaks, so it is the slowest sound to homogenize.
juce::MemoryBlock make_state(ProcessorRig& rig, const TimbreParams& timbre, int seed) {
    const auto state = rig.snapshot();
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        put_lane_src(state, lane, make_stereo_lane_src(NUM_SAMPLES, seed + lane));
        put_lane_record(state, ids::TARVO_LANE_TIMBRE_PARAMS, lane, timbre);
    }
    juce::MemoryOutputStream bytes;
    state.writeToStream(bytes);
    return bytes.getMemoryBlock();
}

void reset_peak_resident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peak_resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    double kib = 0;
    while (status >> word)
        if (word == "VmHWM:")
            status >> kib;
    return kib * 1024 / BYTES_PER_MB;
}

double heap_in_use_mb() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / BYTES_PER_MB;
}

void finish_jobs(ProcessorRig& rig) {
    if (pump_until([&] { return rig.model.count_lane_jobs() == 0; }))
        pump_messages();
    // The audio thread lets go of the former samples at its next poll.
    rig.render(4096);
}

void load_six_lanes(benchmark::State& run, const TimbreParams& timbre, bool over_earlier_load) {
    ProcessorRig rig;
    if (over_earlier_load)
        rig.load(make_state(rig, timbre, 100));
    finish_jobs(rig);
    auto bytes = make_state(rig, timbre, 1);
    reset_peak_resident();

    for (auto _ : run) {
        rig.load(bytes);
        finish_jobs(rig);
    }

    run.counters["peak_resident_mb"] = peak_resident_mb();
    bytes.reset();
    pump_for(RELEASE_POOL_SWEEP_MS);
    run.counters["heap_mb"] = heap_in_use_mb();
}

void run_once(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kSecond);
}

/// As the editor's drop does it: decomposed into the six lanes, which are then made playable. The instrument keeps the
/// first 30 s, and decomposes above 48 kHz at 48 kHz.
void drop_a_recording(benchmark::State& run, double length_s, double sample_rate) {
    const auto file = user_home_root().getChildFile("dropped.wav");
    {
        const auto sound = long_recording(length_s, sample_rate);
        write_audio_file(file, {sound.left, sound.right}, sample_rate);
    }
    ProcessorRig rig;
    finish_jobs(rig);
    reset_peak_resident();

    for (auto _ : run) {
        const auto job = rig.model.decompose_audio_file(file);
        if (job == nullptr || !pump_until([&] { return job->has_ended(); }))
            return run.SkipWithError("the decomposition did not end");
        finish_jobs(rig);
    }
    run.counters["peak_resident_mb"] = peak_resident_mb();
    file.deleteFile();
}

BENCHMARK_CAPTURE(load_six_lanes, neutral, TimbreParams(), false)->Apply(run_once);
BENCHMARK_CAPTURE(load_six_lanes, second_load, TimbreParams(), true)->Apply(run_once);
BENCHMARK_CAPTURE(load_six_lanes, noisy, TimbreParams(0, 0.5, 1, 0), false)->Apply(run_once);
BENCHMARK_CAPTURE(drop_a_recording, 120_s_at_48_kHz, 120.0, 48000.0)->Apply(run_once);
BENCHMARK_CAPTURE(drop_a_recording, 30_s_at_192_kHz, 30.0, 192000.0)->Apply(run_once);

} // namespace
} // namespace zent
