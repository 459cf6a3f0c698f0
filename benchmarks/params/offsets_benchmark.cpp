#include "params/dyn_params.h"
#include "support/params/fake_source.h"
#include "support/params/param_rig.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

/// One refresh period of 64 voices, with 305 parameters of which the argument says how many are modulated.
/// `cpu_per_100_s` of audio at 48 kHz is the share of a core in per cent.
/// The sources here cost nothing; real ones add their own time.
void refresh_offsets_of_64_voices(benchmark::State& state) {
    ParamRig rig;
    for (const auto& type :
         {ids::MAIN_ADSR, ids::ADSR, ids::LFO, ids::RANDOM, ids::STEPS, ids::DELAY, ids::CHORUS, ids::CLOUDS})
        rig.add(make_node_with_dyn_params(type));

    const auto source = std::make_shared<FakeSource>(0.1f);
    auto left_to_modulate = state.range(0);
    for (const auto& desc : ParamDescRegistry::all())
        if (desc.is_host_param && desc.automatable && left_to_modulate-- > 0)
            modulate(*rig.registry->get(desc.id), {{source, 0.5f}});

    for (auto _ : state) {
        rig.registry->update_modulation();
        for (int voice = 0; voice < ParamRig::NUM_VOICES; ++voice)
            rig.registry->update_voice_modulation(voice);
    }

    constexpr double PERIOD_S = ParamRegistry::REFRESH_PERIOD_SAMPLES / 48000.0;
    state.counters["cpu_per_100_s"] = {PERIOD_S / 100.0,
                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}
BENCHMARK(refresh_offsets_of_64_voices)->Arg(0)->Arg(16)->Arg(125)->Unit(benchmark::kMicrosecond);

void read_for_voice(benchmark::State& state, const char* id, float depth) {
    ParamRig rig;
    const auto param = rig.registry->get(id);
    modulate(*param, {{std::make_shared<FakeSource>(0.1f), depth}});
    rig.registry->update_voice_modulation(0);

    for (auto _ : state)
        benchmark::DoNotOptimize(param->get_value_for_voice(0));
}
BENCHMARK_CAPTURE(read_for_voice, unmodulated, "linked_grain_size", 0.0f);
BENCHMARK_CAPTURE(read_for_voice, modulated_linear, "linked_pitch", 0.5f);
BENCHMARK_CAPTURE(read_for_voice, modulated_skewed, "linked_grain_size", 0.5f);

} // namespace
} // namespace zent
