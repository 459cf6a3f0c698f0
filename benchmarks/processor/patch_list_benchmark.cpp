/*
 * Fills the user patch folder with 1000 empty files and times the model's listing of them.
 */
#include "storage/locations.h"
#include "support/fresh_home.h"
#include "support/processor/processor_rig.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

/// In 20 sub-folders, and every tenth a favourite. Aim: at most 100 ms.
void list_1000_patches(benchmark::State& run) {
    // Outlives the rig, being declared first.
    const FreshHome home;
    ProcessorRig rig;
    for (int i = 0; i < 1000; ++i) {
        const auto file =
            user_patches_dir().getChildFile(juce::String(i % 20) + "/Patch " + juce::String(i) + ".tarvo");
        // Also makes the missing parent folder, so the 20 sub-folders need no step of their own.
        file.create();
        if (i % 10 == 0)
            rig.model.favourites.add(file);
    }
    for (auto _ : run)
        benchmark::DoNotOptimize(rig.model.list_all_patches(true, false, false));
}
BENCHMARK(list_1000_patches)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zent
