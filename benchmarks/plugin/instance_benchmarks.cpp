#include "support/paths.h"
#include "toolkit/hosted_plugin.h"

#include <benchmark/benchmark.h>

#include <array>
#include <optional>

namespace zent {
namespace {

/// With the host's scan of the bundle. Aim: at most 300 ms.
void make_an_instance(benchmark::State& run) {
    for (auto _ : run) {
        std::optional<HostedPlugin> plugin(std::in_place, built_bundle());
        run.PauseTiming();
        plugin.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(make_an_instance)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Every load changes all 212 host parameters. Aim: at most 50 ms.
void load_a_state(benchmark::State& run) {
    HostedPlugin plugin(built_bundle());
    std::array<juce::MemoryBlock, 2> states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (int index = 0; index < 212; ++index)
            plugin.instance().getParameters()[index]->setValue(i == 0 ? 0.3f : 0.7f);
        plugin.render(256);
        states[i] = plugin.get_state();
    }

    std::size_t next = 0;
    for (auto _ : run)
        plugin.set_state(states[next++ % states.size()]);
}
BENCHMARK(load_a_state)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zent
