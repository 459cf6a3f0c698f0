#include "support/lanes/lane_sources.h"
#include "support/screens/strips_rig.h"
#include "vocabulary/product.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace juce {
bool dispatchNextMessageOnSystemQueue(bool return_if_none_is_pending);
}

namespace zent {
namespace {

void fill_lanes(EditorRig& rig) {
    const auto state = rig.snapshot();
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        auto source = make_stereo_lane_src(96000, lane + 1);
        auto envelope = make_random_samples(200, lane);
        for (auto& level : envelope)
            level += 0.5f;
        source.org_act = Activation(envelope);
        put_lane_src(state, lane, source);
    }
    rig.load(state);
    if (!pump_until([&] { return rig.model.count_lane_jobs() == 0; }))
        throw std::runtime_error("the lanes did not load");
}

/// Sleeps between messages, as a host does. `pump_for` polls, which costs more than the editor.
void wait_for_messages(int time_ms) {
    const double end_ms = juce::Time::getMillisecondCounterHiRes() + time_ms;
    while (juce::Time::getMillisecondCounterHiRes() < end_ms)
        juce::dispatchNextMessageOnSystemQueue(false);
}

/// With the first paint. Aim: at most 300 ms, and 1 s with 15 sources and 6 effects.
void open_the_editor(benchmark::State& run) {
    StripsRig rig(EditorRig::Closed{});
    fill_lanes(rig);
    if (run.range(0) != 0)
        rig.fill_strips();
    for (auto _ : run) {
        rig.open();
        benchmark::DoNotOptimize(rig.picture());
        run.PauseTiming();
        rig.close();
        run.ResumeTiming();
    }
}
BENCHMARK(open_the_editor)->ArgName("full_strips")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// In a real window, drawn in software, over five full repaints. Aim: at most 5 % of a core. The figure is that of
/// the whole process, so the instance is also measured without its editor.
void leave_the_editor_idle(benchmark::State& run) {
    constexpr int IDLE_MS = 5500;

    tolerate_window_system_errors();
    EditorRig rig;
    fill_lanes(rig);
    if (run.range(0) != 0)
        rig.editor().addToDesktop(0);
    else
        rig.close();
    pump_for(1000);

    for (auto _ : run) {
        const auto start = std::clock();
        wait_for_messages(IDLE_MS);
        const double busy_ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        run.counters["percent_of_core"] = 100.0 * busy_ms / IDLE_MS;
    }
}
BENCHMARK(leave_the_editor_idle)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace zent
