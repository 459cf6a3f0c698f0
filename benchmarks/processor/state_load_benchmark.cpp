#include "effects/fx_strip_state.h"
#include "state/state_bytes.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/processor/processor_rig.h"
#include "vocabulary/state_ids.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

enum class Unknown { EFFECTS, PARAMS_IN_THE_RACK, PARAMS_OF_AN_EFFECT, SOURCES, EFFECTS_OF_DISTINCT_TYPES };

/// A state whose effect rack holds so many effects of an unknown type (0) or parameter nodes (1), or whose reverb holds
/// so many parameters of an unknown name (2), or whose modulation strip holds so many unknown sources (3), each kind
/// under one name, or whose rack holds effects of as many unknown types (4), as a damaged or hand-made state can. Aim:
/// at most 1 s for 300000.
void load_a_state_with_unknown_children(benchmark::State& run) {
    const FreshHome home;
    ProcessorRig rig;
    rig.model.fx_strip->add_fx("REVERB");
    const auto bytes = [&] {
        const auto state = read_tree(rig.save());
        const auto parts = state.getChildWithName(ids::PARTS);
        const auto kind = static_cast<Unknown>(run.range(0));
        auto parent =
            kind == Unknown::SOURCES ? parts.getChildWithName(ids::MOD_STRIP) : parts.getChildWithName(ids::FX_RACK);
        if (kind == Unknown::PARAMS_OF_AN_EFFECT)
            parent = parent.getChild(0);
        for (int i = 0; i < run.range(1); ++i)
            parent.appendChild(kind == Unknown::EFFECTS   ? juce::ValueTree("FLANGER")
                               : kind == Unknown::SOURCES ? juce::ValueTree("THEREMIN")
                               : kind == Unknown::EFFECTS_OF_DISTINCT_TYPES
                                   ? juce::ValueTree("FLANGER" + juce::String(i))
                                   : juce::ValueTree(ids::DYN_PARAM, {{ids::TYPE_ID, "unknown"}}),
                               nullptr);
        return state_to_bytes(state, false);
    }();
    // The names that only the state made leave the pool with it, as they would in a host that loads such a state.
    juce::StringPool::getGlobalPool().garbageCollect();

    for (auto _ : run)
        rig.load(bytes);
    run.counters["state_mb"] = static_cast<double>(bytes.getSize()) / 1e6;
}
BENCHMARK(load_a_state_with_unknown_children)
    ->ArgNames({"kind", "children"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {30000, 100000, 300000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
} // namespace zent
