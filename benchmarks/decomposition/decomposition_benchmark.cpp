/*
 * Times the decomposition at three depths: a single NMF iteration, the forward transform of both
 * channels, and a whole run from an audio file. The iteration rows share one template, so the
 * reference and the instruction sets work on matrices of equal size. The transform has a SciPy row
 * beside it, timed by its own script.
 */
#include "decomposition/factorisation.h"
#include "decomposition/stft.h"
#include "decomposition/tarvo_nmf.h"

#include "platform/data_roots.h"
#include "support/audio_files.h"
#include "support/decomposition/reference_nmf.h"
#include "support/python_timing.h"
#include "support/recordings.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

/// One iteration on the 1026 x 2823 matrix of a 30 s stereo sound at 48 kHz.
template <class Nmf, class... Arguments>
void measure_iteration(benchmark::State& state, Arguments... arguments) {
    // Factors can shrink towards zero, and arithmetic on denormal numbers is slow on many
    // processors, so without this the time would depend on how small the values get.
    const juce::ScopedNoDenormals no_denormals;
    const auto v = spectrogram_of(long_recording(30, 48000).pad_to_multiple(512).pad_both_ends(2048), true);
    NmfRandom random;
    // w is 1026 x 6 and h is 6 x 2823, so their product has the shape of v. The inner size, 6,
    // must be the same in both.
    const auto w = random.next_matrix(v.rows(), 6);
    const auto h = random.next_matrix(6, v.cols());
    Nmf nmf{v, w, h, arguments...};
    // One object lives through the whole loop, so the iterations follow on from each other instead
    // of starting afresh.
    for (auto _ : state)
        benchmark::DoNotOptimize(nmf.iterate());
}

void nmf_iteration_reference(benchmark::State& state) {
    measure_iteration<ReferenceNmf>(state);
}

void nmf_iteration(benchmark::State& state, InstructionSet instructions) {
    // Relies on the enum running from the least to the most capable set. Where the best is SSE2,
    // the AVX2 row is skipped before any of its instructions can run.
    if (instructions > best_instruction_set())
        return state.SkipWithError("the processor lacks this instruction set");
    measure_iteration<Factorisation>(state, instructions);
}

void decompose_30_s(benchmark::State& state, float tolerance) {
    const auto sound = long_recording(30, 48000);
    const auto file = user_home_root().getChildFile("recording.wav");
    write_audio_file(file, {sound.left, sound.right}, sound.sample_rate);
    for (auto _ : state) {
        // Made anew in each pass, so that no pass starts from an earlier result. Reading the file
        // is part of the time, writing it above is not.
        TarvoNMF nmf(1, 6, tolerance);
        if (!nmf.decompose_file(file))
            return state.SkipWithError("the decomposition failed");
        // Lets the time be judged per iteration, since the tolerance can change how many are run.
        state.counters["nmf_iterations"] = nmf.iterations;
    }
}

/// Both channels of 30 s at 48 kHz, as the decomposition transforms them.
void stft_of_30_s_stereo(benchmark::State& state) {
    const auto sound = long_recording(30, 48000);
    // Made once, outside the loop, so its construction is not timed.
    Stft stft;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stft.forward(sound.left));
        benchmark::DoNotOptimize(stft.forward(sound.right));
    }
}

/// SciPy's transform of the same frames: as many, as long, as far apart and with the same window, from noise of the
/// same length, since the content does not change the work. The best of three runs.
void scipy_stft_of_30_s_stereo(benchmark::State& state) {
    // The capitals FRAME and HOP are placeholders, filled from the constants of Stft so that both
    // rows keep the same framing. The replacement minds case, so the Python names frame and hop
    // stay as they are.
    const auto script = juce::String(R"(
import time, numpy, scipy.signal
length, frame, hop = 30 * 48000, FRAME, HOP
window = numpy.sin(numpy.arange(frame, dtype=numpy.float32) / frame * numpy.pi).astype(numpy.float32)
sound = numpy.random.default_rng(1).standard_normal((2, length)).astype(numpy.float32)
best = 1e9
for _ in range(3):
    start = time.perf_counter()
    for channel in sound:
        scipy.signal.stft(channel, window=window, nperseg=frame, noverlap=frame - hop, boundary="zeros", padded=True)
    best = min(best, time.perf_counter() - start)
print(best)
)")
                            .replace("FRAME", juce::String(Stft::FRAME_LENGTH))
                            .replace("HOP", juce::String(Stft::HOP));
    for (auto _ : state) {
        const auto seconds = seconds_timed_in_python(script);
        if (!seconds)
            return state.SkipWithError("python3 with numpy and scipy did not run");
        state.SetIterationTime(*seconds);
    }
}

BENCHMARK(stft_of_30_s_stereo)->Unit(benchmark::kMillisecond);
BENCHMARK(scipy_stft_of_30_s_stereo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
// A fixed count gives the reference and both instruction sets the same number of successive
// iterations.
BENCHMARK(nmf_iteration_reference)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nmf_iteration, sse2, InstructionSet::SSE2)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(nmf_iteration, avx2, InstructionSet::AVX2)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompose_30_s, until_settled, 0.0005f)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompose_30_s, all_iterations, 0.0f)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zent
