#include "core/array_helpers.h"
#include "core/pitch_detector.h"
#include "support/audio_files.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

// Aim: under 1 microsecond.
void sanitize_256_samples(benchmark::State& state) {
    auto samples = make_sine(440.0, 256, 48000.0);
    for (auto _ : state) {
        sanitize_buffer(samples.data(), samples.size());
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
