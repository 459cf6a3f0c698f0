/*
 * Spoils the settings file in two ways and checks that starting an instance then changes nothing
 * on disk. A first, healthy start installs one pack and writes the settings. After the damage, a
 * folder and an archive are put among the downloads, and two instances start one after the other.
 * Names and bytes of all files are compared before and after each start, along with the pack list
 * and the log lines that explain the refusal.
 */
#include "storage/locations.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "support/processor/processor_rig.h"
#include "support/settled_downloads.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>

namespace zent {
namespace {

using testing::Contains;
using testing::HasSubstr;

std::string bytes_of(const juce::File& file) {
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return {bytes.begin(), bytes.end()};
}

/// Each file below the folder, by its path there, with its bytes.
std::map<juce::String, juce::MemoryBlock> files_below(const juce::File& folder) {
    // Paths are relative and contents are kept whole, so comparing two maps shows an added,
    // missing, moved or altered file. Empty folders do not appear.
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, true)) {
        juce::MemoryBlock bytes;
        file.loadFileAsData(bytes);
        files[file.getRelativePathFrom(folder)] = bytes;
    }
    return files;
}

void write_pack_folder(const juce::File& pack) {
    // Creating this empty file also creates the folders above it, which the patch file on the next
    // line needs. The patch holds the pack's name, so the packs differ in their bytes.
    ASSERT_TRUE(pack.getChildFile("lane_sources/s.trvln").create().wasOk());
    ASSERT_TRUE(pack.getChildFile("p.tarvo").replaceWithText(pack.getFileName()));
}

void write_pack_archive(const juce::File& archive, const juce::String& name) {
    juce::ZipFile::Builder builder;
    // A name ending in a slash with no bytes makes a folder entry. The builder deletes the streams
    // it is given.
    builder.addEntry(new juce::MemoryInputStream(nullptr, 0, false), 0, name + "/", juce::Time::getCurrentTime());
    // The length of 1 leaves out the literal's terminating zero. The stream refers to the literal
    // without copying it, which lives as long as the program.
    builder.addEntry(new juce::MemoryInputStream("z", 1, false), 6, name + "/z.tarvo", juce::Time::getCurrentTime());
    juce::MemoryOutputStream bytes;
    ASSERT_TRUE(builder.writeToStream(bytes, nullptr));
    ASSERT_TRUE(archive.replaceWithData(bytes.getData(), bytes.getDataSize()));
}

TEST(DamagedSettings, NoDownloadIsTakenWhileTheyCannotBeKeptAndThePacksFolderIsStillListed) {
    // How one byte can spoil the file: as text that is no UTF-8, and as XML that is not well-formed.
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"a byte that is no UTF-8", {"<VALUE name=", "<VALUE \xff name="}},
        {"a tag that does not end the one it should", {"<PROPERTIES>", "<PROPERTIEZ>"}},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        const FreshHome home;
        // As an earlier start installed it.
        write_pack_folder(downloads_dir().getChildFile("OLD"));
        settle_downloads();
        // This instance is gone at once, but its start has moved OLD into the packs folder and
        // written the settings file that is damaged next.
        ProcessorRig{};
        ASSERT_TRUE(packs_dir().getChildFile("OLD/p.tarvo").existsAsFile());

        const auto text = bytes_of(settings_file());
        // Without this check a changed file format would leave nothing to damage, and the replace
        // below would throw on the missing position.
        ASSERT_NE(text.find(damage.first), std::string::npos);
        auto damaged = text;
        // Only the first match changes. In the second case the opening tag gets a new name while
        // its closing tag keeps the old one, so the two no longer pair up.
        damaged.replace(damaged.find(damage.first), std::string(damage.first).size(), damage.second);
        ASSERT_TRUE(settings_file().replaceWithData(damaged.data(), damaged.size()));
        write_pack_folder(downloads_dir().getChildFile("NEW"));
        write_pack_archive(downloads_dir().getChildFile("PackTarvo Z.zip"), "ZIPPED");
        settle_downloads();
        // Taken after the new downloads are in place and before an instance meets the damaged
        // settings, as the state that both starts must leave alone.
        const auto downloads = files_below(downloads_dir());
        const auto packs = files_below(packs_dir());

        // Twice, since the first to write the settings would have lost them for the next.
        for (int instance = 0; instance < 2; ++instance) {
            // Opened before the instance, so that lines logged during its start are caught.
            LogTail tail;
            ProcessorRig rig;
            EXPECT_EQ(files_below(downloads_dir()), downloads);
            EXPECT_EQ(files_below(packs_dir()), packs);
            EXPECT_EQ(bytes_of(settings_file()), damaged);

            // OLD is still found although the settings cannot be read, while NEW and ZIPPED must
            // not show up, as they were not taken.
            EXPECT_EQ(rig.model.get_pack_dirs(), juce::Array{packs_dir().getChildFile("OLD")});
            const auto listed = rig.model.list_all_patches(false, false, true);
            EXPECT_TRUE(std::ranges::any_of(
                listed, [](const PatchEntry& entry) { return entry.file == packs_dir().getChildFile("OLD/p.tarvo"); }));
            const auto lines = tail.take_lines();
            EXPECT_THAT(lines, Contains(HasSubstr("Settings will not be kept until this damaged file is deleted: " +
                                                  settings_file().getFullPathName().toStdString())));
            EXPECT_THAT(lines, Contains(HasSubstr("ERROR - Took no packs from the downloads folder - the settings file "
                                                  "cannot be written")));
        }
    }
}

} // namespace
} // namespace zent
