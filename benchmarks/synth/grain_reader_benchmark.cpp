#include "support/synth/reference_grain_list.h"
#include "support/test_signals.h"
#include "synth/grains/grain_list.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

constexpr int BLOCK_SIZE = 256;

/// Keeps `state.range(0)` cubic grains of 0.15 s alive, each feeding both channels, which is the dearest kind.
template <typename List>
void read_grains(benchmark::State& state, List list) {
    const auto source = std::make_shared<MultiMonoSample>(test::white_noise(5 * 48000), 48000.0, 440.0, 1);
    juce::Random random(1);
    std::array<float, BLOCK_SIZE> left{}, right{};

    for (auto _ : state) {
        while (list.count() < state.range(0))
            list.add_grain({.attack_increment = 1.0f / (3000.0f + 1200.0f * random.nextFloat()),
                            .decay_increment = 1.0f / 3600.0f,
                            .position = random.nextDouble() * 4 * 48000,
                            .position_increment = 0.7f + 0.7f * random.nextFloat(),
                            .owner = source,
                            .level = source->level(0).get(),
                            .gain = {0.6f, 0.8f}},
                           0);
        left = right = {};
        list.render(left.data(), right.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
    }

    using Counter = benchmark::Counter;
    state.counters["per_grain_sample"] = Counter(static_cast<double>(state.range(0) * BLOCK_SIZE),
                                                 Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void reference_reader(benchmark::State& state) {
    read_grains(state, test::ReferenceGrainList(512));
}

void reader(benchmark::State& state, InstructionSet instructions) {
    if (instructions > best_instruction_set())
        state.SkipWithError("This processor lacks the instructions.");
    else
        read_grains(state, GrainList(512, instructions));
}

BENCHMARK(reference_reader)->Arg(24)->Arg(504);
BENCHMARK_CAPTURE(reader, sse2, InstructionSet::SSE2)->Arg(24)->Arg(504);
BENCHMARK_CAPTURE(reader, avx2, InstructionSet::AVX2)->Arg(24)->Arg(504);

} // namespace
} // namespace zent
