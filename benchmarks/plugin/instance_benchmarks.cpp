#include "support/fresh_home.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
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

/// Until all six lanes of the start patch are playable. Aim: at most 1.5 s.
void start_up_to_sound(benchmark::State& run) {
    const auto source_ids = start_patch_source_ids();
    for (auto _ : run) {
        run.PauseTiming();
        const FreshHome home;
        run.ResumeTiming();
        std::optional<HostedPlugin> plugin(std::in_place, built_bundle());
        while (!are_lanes_ready(source_ids))
            juce::Thread::sleep(5);
        run.PauseTiming();
        plugin.reset();
        run.ResumeTiming();
    }
}
BENCHMARK(start_up_to_sound)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
