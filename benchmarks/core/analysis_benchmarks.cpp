/*
 * Times sanitize_buffer on one short block and detect_pitch on 30 s of stereo sines at two sample
 * rates, with aubio's yinfft run through Python as a yardstick. The inputs are built before the
 * timing loops, so only the analysis counts. The aubio row reports the script's own clock instead
 * of the loop's.
 */
#include "core/array_helpers.h"
#include "core/pitch_detector.h"
#include "support/audio_files.h"
#include "support/python_timing.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

// Aim: under 1 microsecond.
void sanitize_256_samples(benchmark::State& state) {
    auto samples = make_sine(440.0, 256, 48000.0);
    for (auto _ : state) {
        sanitize_buffer(samples.data(), samples.size());
        // Makes the compiler treat the samples as read here; otherwise it could drop writes that
        // nothing looks at.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(sanitize_256_samples);

// Aim: under 20 ms.
void detect_pitch_of_30_s_stereo(benchmark::State& state) {
    const auto left = make_sine(440.0, 30 * 48000, 48000.0);
    const auto right = make_sine(660.0, 30 * 48000, 48000.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(detect_pitch(left, right, 48000.0));
}
BENCHMARK(detect_pitch_of_30_s_stereo)->Unit(benchmark::kMillisecond);

// The same 200 frames of 8192 samples, 100 from each channel, through aubio's yinfft. The best of three runs.
void aubio_yinfft_of_200_frames(benchmark::State& state) {
    // Each channel has 1,440,000 samples, so its frames start 14,400 apart. The last starts at 99
    // * 14,400 = 1,425,600 and ends at 1,433,792, still inside the sound, so no slice comes out
    // short.
    const juce::String script = R"(
import time, numpy, aubio
frame, rate = 8192, 48000
times = numpy.arange(30 * rate) / rate
sound = [numpy.sin(2 * numpy.pi * hz * times).astype(numpy.float32) for hz in (440, 660)]
frames = [channel[i * (len(channel) // 100):][:frame].copy() for channel in sound for i in range(100)]
best = 1e9
for _ in range(3):
    pitch = aubio.pitch("yinfft", frame, frame, rate)
    start = time.perf_counter()
    for samples in frames:
        pitch(samples)
    best = min(best, time.perf_counter() - start)
print(best)
)";
    for (auto _ : state) {
        const auto seconds = seconds_timed_in_python(script);
        if (!seconds)
            return state.SkipWithError("python3 with numpy and aubio did not run");
        // In seconds, as manual time expects. Starting Python, importing and cutting the frames
        // stay out of it.
        state.SetIterationTime(*seconds);
    }
}
BENCHMARK(aubio_yinfft_of_200_frames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// At 96 kHz the frames are twice as long, so that they last as long as at 48 kHz.
void detect_pitch_of_30_s_stereo_at_96_khz(benchmark::State& state) {
    const auto left = make_sine(440.0, 30 * 96000, 96000.0);
    const auto right = make_sine(660.0, 30 * 96000, 96000.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(detect_pitch(left, right, 96000.0));
}
BENCHMARK(detect_pitch_of_30_s_stereo_at_96_khz)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zent
