/*
 * Times the rendering of grains in blocks of 256 samples, for a reference list and for the grain
 * list under each instruction set. Before each block, the loop replaces the grains that have
 * ended, so the load stays constant and the refill is part of the time. The results are given per
 * grain and sample, which makes runs with different numbers of grains comparable.
 */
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
        // The random attack spreads the ends of the grains: 3000 to 4200 samples, plus 3600 of
        // decay. At the highest increment, 1.4, a grain reads under 11000 source samples, so one
        // that starts within the first 4 s stays clear of the end at 5 s.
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
    // Time per block over grains times samples: with 24 grains that is 6144, so a block of 6.144
    // µs gives 1 ns.
    state.counters["per_grain_sample"] = Counter(static_cast<double>(state.range(0) * BLOCK_SIZE),
                                                 Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void reference_reader(benchmark::State& state) {
    read_grains(state, test::ReferenceGrainList(512));
}

void reader(benchmark::State& state, InstructionSet instructions) {
    // Relies on the sets being declared in rising order. Running one that the processor lacks
    // would crash.
    if (instructions > best_instruction_set())
        state.SkipWithError("This processor lacks the instructions.");
    else
        read_grains(state, GrainList(512, instructions));
}

/// How the grains of `read_grains_that_go` read their source.
enum class Way { FORWARDS, BACKWARDS, ROUND_A_SHORT_LOOP };

/// Keeps 64 cubic grains of 0.15 s alive on reflecting or looping reads: forwards before the turn, backwards after it,
/// or round a loop of 50 ms, across whose seam every grain reads several times.
void read_grains_that_go(benchmark::State& state, InstructionSet instructions) {
    if (instructions > best_instruction_set())
        return state.SkipWithError("This processor lacks the instructions.");
    // The argument is the enumerator's position, so the order of `Way` must match the range
    // registered below.
    const auto way = static_cast<Way>(state.range(0));
    constexpr int NUM_GRAINS = 64;
    // The loop is 2400 samples long; a grain reads about 7560 on average, so it goes round some
    // three times.
    const int length = way == Way::ROUND_A_SHORT_LOOP ? 48000 / 20 : 5 * 48000;
    const auto source = std::make_shared<MultiMonoSample>(test::white_noise(length), 48000.0, 440.0, 1);
    const MonoSample& level = *source->level(0);
    // Positions only grow, so a start 4800 samples past the turn keeps the turn itself out of the
    // backward reads.
    const double turned = way == Way::BACKWARDS ? level.turn_end + 0.1 * 48000 : 0.0;
    GrainList list(NUM_GRAINS, instructions);
    juce::Random random(1);
    std::array<float, BLOCK_SIZE> left{}, right{};

    for (auto _ : state) {
        while (list.count() < NUM_GRAINS)
            list.add_grain(
                {.attack_increment = 1.0f / (3000.0f + 1200.0f * random.nextFloat()),
                 .decay_increment = 1.0f / 3600.0f,
                 .position = turned + random.nextDouble() * (way == Way::ROUND_A_SHORT_LOOP ? length : 2 * 48000),
                 .position_increment = 0.7f + 0.7f * random.nextFloat(),
                 .owner = source,
                 .level = &level,
                 .gain = {0.6f, 0.8f},
                 .boundary_mode = way == Way::ROUND_A_SHORT_LOOP ? BoundaryMode::WRAP : BoundaryMode::REFLECT},
                0);
        left = right = {};
        list.render(left.data(), right.data(), BLOCK_SIZE);
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
    }

    using Counter = benchmark::Counter;
    state.counters["per_grain_sample"] =
        Counter(static_cast<double>(NUM_GRAINS * BLOCK_SIZE), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

BENCHMARK(reference_reader)->Arg(24)->Arg(504);
BENCHMARK_CAPTURE(reader, sse2, InstructionSet::SSE2)->Arg(24)->Arg(504);
BENCHMARK_CAPTURE(reader, avx2, InstructionSet::AVX2)->Arg(24)->Arg(504);
// One run for each `Way`, 0 to 2.
BENCHMARK_CAPTURE(read_grains_that_go, sse2, InstructionSet::SSE2)->DenseRange(0, 2);
BENCHMARK_CAPTURE(read_grains_that_go, avx2, InstructionSet::AVX2)->DenseRange(0, 2);

} // namespace
} // namespace zent
