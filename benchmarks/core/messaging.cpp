#include "core/locked_shared_ptr.h"
#include "core/signal.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

/// Aim: under 100 ns.
void hand_off_poll(benchmark::State& state) {
    // The pool's timer starts a thread, and only with a second thread does shared_ptr count atomically, as in a host.
    const juce::SharedResourcePointer<ReleasePool> pool;
    LockedSharedPtr<int> slot;
    slot.init(std::make_shared<int>(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(slot.poll());
}
BENCHMARK(hand_off_poll);

/// Aim: under 1 us.
void signal_emit_to_8_slots(benchmark::State& state) {
    Signal<float> signal;
    Receiver receivers[8];
    float sum = 0.0f;
    for (auto& receiver : receivers)
        signal.connect(&receiver, [&sum](float value) { sum += value; });

    for (auto _ : state)
        signal.emit(1.0f);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(signal_emit_to_8_slots);

} // namespace
} // namespace zent
