/*
 * Times the patch browser's search, the save screen's patch menu and the making of one thumbnail.
 * Each benchmark builds its own folder tree, untimed, by saving one patch and copying it 2000
 * times.
 */
#include "patches/patch_display_cache.h"
#include "screens/saving/save_uix.h"
#include "screens/side_bar_uix.h"
#include "support/screens/browser_rig.h"

#include <benchmark/benchmark.h>

namespace zent {
namespace {

/// 2000 patches without embedded samples, in 20 folders.
struct FullBrowser : BrowserRig {
    FullBrowser() {
        // Must come before the save, as the copies take over whatever the saved file holds.
        model.lane_manager->set_embed_samples(false);
        model.save_patch(patch);
        for (int i = 0; i < 2000; ++i) {
            const auto folder = user_dir.getChildFile(juce::String(i % 20));
            folder.createDirectory();
            patch.copyFileTo(folder.getChildFile("PAD " + juce::String(i) + ".tarvo"));
        }
        // Opened last, when all the files are in place.
        open();
    }

    // Initialized before the constructor's body runs, so the body can already save to it.
    const juce::File patch = dir.getChildFile("PAD.tarvo");
};

/// With a text that all patches match. Aim: at most 200 ms.
void search_2000_patches(benchmark::State& run) {
    FullBrowser rig;
    for (auto _ : run)
        rig.screen<SideBarUix>().set_search_filter("P");
}

/// Aim: at most 150 ms.
void menu_of_2000_patches(benchmark::State& run) {
    FullBrowser rig;
    for (auto _ : run)
        benchmark::DoNotOptimize(rig.screen<SaveUix>().make_patch_menu(false));
}

/// Aim: at most 10 ms.
void patch_thumbnail(benchmark::State& run) {
    FullBrowser rig;
    for (auto _ : run)
        benchmark::DoNotOptimize(rig.model.patch_display_cache->create_thumbnail(rig.patch.getFullPathName()));
}

BENCHMARK(search_2000_patches)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(menu_of_2000_patches)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(patch_thumbnail)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zent
