// What lies where the plug-in reads a file of its data folder or of the user's folders may be a pipe, a link to a
// device, or a file of a size that no such file has. Each case is read in a child process under a time limit and a
// memory limit, so that a reader that waits on a pipe or reads without end fails its case rather than hang or exhaust
// the machine. The child makes the file itself, and checks what the log says and that the file stays as it was.

#include "core/audio_file_import.h"
#include "lanes/lane_src_resolver.h"
#include "patches/packs/checked_zip.h"
#include "patches/packs/install_journal.h"
#include "patches/packs/refused_downloads.h"
#include "patches/patch_extractor.h"
#include "patches/sub_preset.h"
#include "platform/data_roots.h"
#include "storage/favourites_list.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "support/bounded_child_linux.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "support/special_files_linux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace zent {
namespace {

namespace fs = std::filesystem;

struct SpecialFile {
    const char* what;
    std::function<bool(const fs::path&)> make;
    fs::file_type type; ///< As it must stay, seen through links.
};

bool make_link(const char* target, const fs::path& path) {
    std::error_code error;
    fs::create_symlink(target, path, error);
    return !error;
}

/// Far beyond every limit on what is read, but sparse, so that it takes no room on the disk.
bool make_huge_file(const fs::path& path) {
    std::ofstream{path};
    std::error_code error;
    fs::resize_file(path, std::uintmax_t{8} << 30, error);
    return !error;
}

const SpecialFile SPECIAL_FILES[] = {
    {"a pipe", make_pipe, fs::file_type::fifo},
    {"a link to /dev/zero", [](const fs::path& path) { return make_link("/dev/zero", path); },
     fs::file_type::character},
    {"a link to /dev/urandom", [](const fs::path& path) { return make_link("/dev/urandom", path); },
     fs::file_type::character},
    {"a file of 8 GiB", make_huge_file, fs::file_type::regular},
};

struct Reader {
    const char* what;
    /// Whether it reads the file whole, and so refuses one too large. The others read only so far as the content says.
    bool has_size_limit;
    std::function<juce::File()> file;
    /// Whether the file was passed over as it should be; called in the child.
    std::function<bool(const juce::File&)> passes_over;
};

const Reader READERS[] = {
    {"the settings", true, settings_file,
     [](const juce::File&) {
         const auto settings = open_settings_file();
         return is_apart_from_damaged_file(*settings) && settings->getAllProperties().size() == 0;
     }},
    {"the favourites", true, favourites_file,
     [](const juce::File& file) {
         const FavouritesList list(file);
         return !list.contains(juce::File("/a"));
     }},
    {"a lane source", true, [] { return user_lane_sources_dir().getChildFile("a.trvln"); },
     [](const juce::File& file) { return !read_tree_file(file).isValid(); }},
    {"a patch", true, [] { return user_patches_dir().getChildFile("a.tarvo"); },
     [](const juce::File& file) {
         PatchExtractor patch(std::make_shared<LaneSrcResolver>(Logging()));
         return !patch.read(file);
     }},
    {"the sub-presets", true, user_sub_presets_file,
     [](const juce::File& file) { return SubPresetStore(file).reload().failed(); }},
    {"the list of refused downloads", true, refused_downloads_file,
     [](const juce::File&) {
         const Logging log;
         RefusedDownloads refused(log);
         return !refused.is_still_refused(downloads_dir().getChildFile("a.zip"));
     }},
    {"an install's journal", true, [] { return user_data_dir().getChildFile("incoming-a/journal.json"); },
     [](const juce::File& file) { return !InstallJournal::read(file); }},
    {"a zipped pack", false, [] { return downloads_dir().getChildFile("A-PackTarvo.zip"); },
     [](const juce::File& file) { return !CheckedZip(file).is_readable(); }},
    {"a recording", false, [] { return user_home_root().getChildFile("a.wav"); },
     [](const juce::File& file) { return !AudioFileImport(file).loaded; }},
};

bool has_error_with(const std::vector<std::string>& lines, const std::string& text) {
    return std::ranges::any_of(
        lines, [&](const auto& line) { return line.starts_with("ERROR") && line.find(text) != line.npos; });
}

TEST(SpecialFiles, AreNeitherWaitedOnNorReadWithoutEndAndStayAsTheyAre) {
    run_children_afresh();
    for (const auto& special : SPECIAL_FILES) {
        for (const auto& reader : READERS) {
            SCOPED_TRACE(std::string(reader.what) + " as " + special.what);
            const FreshHome home;
            const auto file = reader.file();
            const fs::path path = file.getFullPathName().toStdString();
            fs::create_directories(path.parent_path());
            ASSERT_TRUE(special.make(path));
            LogTail log;

            EXPECT_EXIT(run_bounded([&] {
                            return holds(reader.passes_over(file), "passed over") &&
                                   holds(fs::status(path).type() == special.type, "left as it was") &&
                                   holds(has_error_with(log.take_lines(), "Passed over " + path.string() + " - ") ||
                                             (special.type == fs::file_type::regular && !reader.has_size_limit),
                                         "named in the log");
                        }),
                        testing::ExitedWithCode(0), "");
        }
    }
}

TEST(SpecialFiles, AreNotReplacedByAWrite) {
    run_children_afresh();
    const FreshHome home;
    const fs::path pipe = home.dir.getChildFile("pipe").getFullPathName().toStdString();
    ASSERT_TRUE(make_pipe(pipe));
    const fs::path favourites = favourites_file().getFullPathName().toStdString();
    fs::create_directories(favourites.parent_path());
    fs::create_symlink(pipe, favourites);
    LogTail log;

    EXPECT_EXIT(run_bounded([&] {
                    FavouritesList().add(juce::File("/a.tarvo"));
                    return holds(fs::status(favourites).type() == fs::file_type::fifo, "left as it was") &&
                           holds(
                               has_error_with(log.take_lines(), "Can't write the favourites to " + favourites.string()),
                               "named in the log");
                }),
                testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zent
