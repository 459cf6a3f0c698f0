// A path in a folder setting that is far longer than the system allows, as a damaged or hand-edited settings file may
// hold. What an instance does with the settings as it starts runs in a child process under a time limit and a memory
// limit, so that work growing with the square of the path's length fails the test rather than hang or exhaust the
// machine.

#include "lanes/lane_src_resolver.h"
#include "patches/content_folders.h"
#include "patches/write_leftovers.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "support/bounded_child_linux.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zent {
namespace {

TEST(LongPaths, InTheFolderSettingsArePassedOverOnceWithALineInTheLog) {
    run_children_afresh();
    const FreshHome home;
    const auto kept = home.dir.getChildFile("kept");
    ASSERT_TRUE(kept.createDirectory());
    // Of 100 kB, each of its own.
    const auto long_path = [](const juce::String& key) {
        return "/" + key + juce::String::repeatedString("/a", 50'000);
    };
    const juce::StringArray list_keys{USER_PATCH_DIRS, LANE_SRC_DIRS, PACK_DIRS};
    const juce::StringArray save_keys{USER_PATCH_SAVE_DIR, LANE_SRC_SAVE_DIR};
    {
        const auto settings = open_settings_file();
        for (const auto& key : list_keys)
            settings->setValue(key, long_path(key) + "\n" + kept.getFullPathName());
        for (const auto& key : save_keys)
            settings->setValue(key, long_path(key));
    }
    auto all_keys = list_keys;
    all_keys.addArray(save_keys);
    LogTail log;

    EXPECT_EXIT(run_bounded([&] {
                    const Logging logging;
                    const auto settings = open_settings_file();
                    LaneSrcResolver resolver(logging);
                    ContentFolders folders(*settings, resolver, logging);
                    remove_write_leftovers(folders, logging);
                    folders.update_lane_src_dirs();
                    const auto lines = log.take_lines();
                    const auto is_told_once = [&](const juce::String& key) {
                        const auto start = long_path(key).substring(0, 100).toStdString();
                        return std::ranges::count_if(lines, [&](const auto& line) {
                                   return line.starts_with("ERROR") && line.find(start) != line.npos &&
                                          line.find("longer than the system allows") != line.npos;
                               }) == 1;
                    };
                    return holds(folders.get_user_patch_save_dir() == user_patches_dir(), "patches saved by default") &&
                           holds(folders.get_lane_src_save_dir() == user_lane_sources_dir(),
                                 "lane sources saved by default") &&
                           holds(folders.get_pack_dirs() == juce::Array<juce::File>(kept), "the other pack kept") &&
                           holds(folders.get_patch_search_dirs().contains(kept.getFullPathName()),
                                 "the other patch folder kept") &&
                           holds(resolver.has_search_folder(kept), "the other lane-source folder kept") &&
                           holds(std::ranges::all_of(all_keys, is_told_once), "each told once in the log");
                }),
                testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zent
