// A downloads folder that is a link into the plug-in's own folders, as a host's instance finds it: through the built
// bundle, which shares the test's home folder.

#include "core/log.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/settled_downloads.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zent {
namespace {

namespace fs = std::filesystem;

fs::path path_of(const juce::File& file) {
    return file.getFullPathName().toStdString();
}

/// Every file and folder below the home folder, through no link, with the files' text. The log is left out.
std::map<std::string, std::string> home_contents(const juce::File& home) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(path_of(home))) {
        const juce::File file(entry.path().string());
        if (file != LogFile::location())
            contents[entry.path().lexically_relative(path_of(home))] =
                entry.is_regular_file() && !entry.is_symlink() ? file.loadFileAsString().toStdString() : "";
    }
    return contents;
}

void write(const juce::File& file, const juce::String& text) {
    ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText(text));
}

TEST(DownloadsLinks, AnInstanceTakesNothingFromTheDataFolderOrThePacksFolder) {
    const FreshHome home;
    write(downloads_dir().getChildFile("Pads/lane_sources/a.trvln"), "samples");
    write(downloads_dir().getChildFile("Pads/Warm.tarvo"), "patch");
    settle_downloads();
    HostedPlugin{bare_bundle()};
    ASSERT_TRUE(packs_dir().getChildFile("Pads/Warm.tarvo").existsAsFile());
    write(user_lane_sources_dir().getChildFile("mine.trvln"), "the user's samples");
    write(user_patches_dir().getChildFile("LEAD.tarvo"), "the user's patch");
    const auto registered = open_settings_file()->getValue(PACK_DIRS);
    ASSERT_TRUE(registered.isNotEmpty());

    const std::pair<const char*, juce::File> cases[] = {
        {"the maker's folder, which holds the data folder", user_data_dir().getParentDirectory()},
        {"the packs folder", packs_dir()},
    };
    for (const auto& [name, target] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(path_of(downloads_dir()));
        fs::create_directory_symlink(path_of(target), path_of(downloads_dir()));
        const auto before = home_contents(home.dir);
        LogTail log;
        std::vector<std::string> lines;

        // A later start must not find what an earlier one renamed.
        for (int instance = 0; instance < 2; ++instance) {
            HostedPlugin plugin(bare_bundle());
            EXPECT_EQ(home_contents(home.dir), before);
            EXPECT_EQ(open_settings_file()->getValue(PACK_DIRS), registered);
        }
        EXPECT_TRUE(pump_until(
            [&] {
                std::ranges::copy(log.take_lines(), std::back_inserter(lines));
                return std::ranges::count_if(lines, [](const std::string& line) {
                           return line.starts_with("Passed over " + path_of(downloads_dir()).string() + "/");
                       }) >= 2;
            },
            20'000));
    }
}

} // namespace
} // namespace zent
