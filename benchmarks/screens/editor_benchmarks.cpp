#include "params/dyn_params.h"
#include "support/lanes/lane_sources.h"
#include "support/screens/strips_rig.h"
#include "vocabulary/product.h"
#include "widgets/mod_pages/mod_src_page.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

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

/// The largest page: 32 of its sliders are never seen.
void build_a_steps_page(benchmark::State& run) {
    EditorRig rig;
    const auto source = rig.model.mod_strip->add_mod_src("STEPS");
    for (auto _ : run)
        create_mod_src_page(rig.editor().services, rig.model, source)->setSize(700, 300);
}
BENCHMARK(build_a_steps_page)->Unit(benchmark::kMillisecond);

/// In a real window, drawn in software, while another thread plays a note in real time. The CPU time is the message
/// thread's own: over the wall time, it is that thread's share of a core.
void show_a_playing_sequence(benchmark::State& run) {
    constexpr int SHOWN_MS = 5500;

    tolerate_window_system_errors();
    EditorRig rig;
    fill_lanes(rig);
    const auto source = rig.model.mod_strip->add_mod_src("STEPS");
    for (int step = 0; step < NUM_STEP_PARAMS; ++step)
        rig.model.param_registry->get_dyn_param(source, step_param_id(step))->set_value(step % 3 == 0 ? 1.0f : 0.3f);
    rig.click("mod_btn");
    rig.editor().addToDesktop(0);

    const std::jthread audio([&rig](const std::stop_token& stop) {
        rig.render(480, juce::MidiBuffer(juce::MidiMessage::noteOn(2, 60, 0.8f)));
        for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested();) {
            std::this_thread::sleep_until(due += std::chrono::milliseconds(10));
            rig.render(480);
        }
    });
    pump_for(1000);

    for (auto _ : run)
        wait_for_messages(SHOWN_MS);
}
BENCHMARK(show_a_playing_sequence)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace zent
