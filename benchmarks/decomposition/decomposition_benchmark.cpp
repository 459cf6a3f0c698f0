#include "decomposition/factorisation.h"
#include "decomposition/tarvo_nmf.h"

#include "platform/data_roots.h"
#include "support/audio_files.h"
#include "support/decomposition/reference_nmf.h"
#include "support/recordings.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

/// One iteration on the 1026 x 2823 matrix of a 30 s stereo sound at 48 kHz.
template <class Nmf, class... Arguments>
void measure_iteration(benchmark::State& state, Arguments... arguments) {
    const juce::ScopedNoDenormals no_denormals;
    const auto v = spectrogram_of(long_recording(30, 48000).pad_to_multiple(512).pad_both_ends(2048), true);
    NmfRandom random;
    const auto w = random.next_matrix(v.rows(), 6);
    const auto h = random.next_matrix(6, v.cols());
    Nmf nmf{v, w, h, arguments...};
    for (auto _ : state)
        benchmark::DoNotOptimize(nmf.iterate());
}

void nmf_iteration_reference(benchmark::State& state) {
    measure_iteration<ReferenceNmf>(state);
}

void nmf_iteration(benchmark::State& state, InstructionSet instructions) {
    if (instructions > best_instruction_set())
        return state.SkipWithError("the processor lacks this instruction set");
    measure_iteration<Factorisation>(state, instructions);
}

void decompose_30_s(benchmark::State& state, float tolerance) {
    const auto sound = long_recording(30, 48000);
    const auto file = user_home_root().getChildFile("recording.wav");
    write_audio_file(file, {sound.left, sound.right}, sound.sample_rate);
    for (auto _ : state) {
        TarvoNMF nmf(1, 6, tolerance);
        if (!nmf.decompose_file(file))
            return state.SkipWithError("the decomposition failed");
        state.counters["nmf_iterations"] = nmf.iterations;
    }
}

BENCHMARK(nmf_iteration_reference)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nmf_iteration, sse2, InstructionSet::SSE2)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nmf_iteration, avx2, InstructionSet::AVX2)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompose_30_s, until_settled, 0.0005f)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompose_30_s, all_iterations, 0.0f)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zent
