/*
 * Measures what share of a core the effects take on noise: six of them alone, the clouds also with
 * lush turned up, and one of each registered type together. Each row fills an FxRig and leaves the
 * timing to measure.
 */
#include "support/effects/fx_rig.h"
#include "support/effects/fx_signals.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

/// Noise in blocks of 256 at 48 kHz.
void measure(benchmark::State& state, FxRig& rig) {
    test::fill_with_noise(*rig.bus_1);
    rig.process(400);
    for (auto _ : state)
        rig.process();

    using Counter = benchmark::Counter;
    // Inverted, the rate is the time per iteration divided by this value. A block lasts 256 /
    // 48000 s = 5.33 ms, so 0.1 ms of work reads as 1.875.
    state.counters["percent_of_core"] =
        Counter(0.01 * MAX_BLOCK_SIZE / 48000.0, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void effect(benchmark::State& state, const char* type) {
    FxRig rig;
    rig.add(type);
    measure(state, rig);
}

void lush_clouds(benchmark::State& state) {
    FxRig rig;
    rig.add("CLOUDS", {{"lush", 1.0f}});
    measure(state, rig);
}

void all_in_a_chain(benchmark::State& state) {
    FxRig rig;
    for (const auto& type : rig.registry->get_types())
        rig.add(type);
    measure(state, rig);
}

BENCHMARK_CAPTURE(effect, reverb, "REVERB");
BENCHMARK_CAPTURE(effect, clouds, "CLOUDS");
BENCHMARK_CAPTURE(effect, shimmer, "SHIMMER");
BENCHMARK_CAPTURE(effect, delay, "DELAY");
BENCHMARK_CAPTURE(effect, phaser, "PHASER");
BENCHMARK_CAPTURE(effect, chorus, "CHORUS");
BENCHMARK(lush_clouds);
BENCHMARK(all_in_a_chain);

} // namespace
} // namespace zent
