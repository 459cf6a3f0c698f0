// A save that fails leaves the patch file and the favourites as they were, and tells the user what happened.

#include "storage/locations.h"
#include "support/file_access_linux.h"
#include "support/file_size_limit_linux.h"
#include "support/killed_child_linux.h"
#include "support/screens/browser_rig.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

#include <fcntl.h>

namespace zent {
namespace {

juce::MemoryBlock bytes_of(const juce::File& file) {
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

/// LIKED and OTHER are favourites. The instance holds a changed PLAIN, whose star is off: saving it as LIKED takes the
/// star off LIKED, but only once LIKED holds the new sound.
struct SavingFailures : testing::Test, BrowserRig {
    void SetUp() override {
        open();
        ASSERT_TRUE(model.save_patch(plain));
        ASSERT_TRUE(model.save_patch(liked));
        model.favourites.add(liked);
        model.favourites.add(user_dir.getChildFile("OTHER.tarvo"));
        ASSERT_TRUE(model.load_patch(plain, true));
        ASSERT_FALSE(star_is_on());
        set("cutoff", 777);
        old_patch = bytes_of(liked);
        old_favourites = bytes_of(favourites_file());
    }

    bool star_is_on() { return find<juce::Button>("fav_icon").getToggleState(); }

    void expect_nothing_changed() {
        EXPECT_TRUE(bytes_of(liked) == old_patch);
        EXPECT_TRUE(bytes_of(favourites_file()) == old_favourites);
        EXPECT_TRUE(state.is_dirty());
    }

    std::string shown() const { return ((message.is_error ? "red: " : "") + message.text).toStdString(); }

    const juce::File liked = user_dir.getChildFile("LIKED.tarvo");
    const juce::File plain = user_dir.getChildFile("PLAIN.tarvo");
    juce::MemoryBlock old_patch;
    juce::MemoryBlock old_favourites;
};

/// Saves LIKED while something stands in the way, and takes it away again.
using Obstacle = bool (*)(SavingFailures&);

bool save_with_closed_patch_folder(SavingFailures& rig) {
    // Only the patch folder is closed to this user: the favourites beside it could still be written.
    const FolderMode data(user_data_dir(), 0777);
    const FolderMode patches(rig.user_dir, 0555);
    const AsAnotherUser user;
    return rig.model.save_patch(rig.liked);
}

bool save_to_full_disk(SavingFailures& rig) {
    // The patch does not fit, and the favourites would.
    const auto limit = static_cast<rlim_t>(rig.old_patch.getSize() / 2);
    EXPECT_GT(limit, rig.old_favourites.getSize() + 1000);
    const FileSizeLimit full(limit);
    return rig.model.save_patch(rig.liked);
}

/// Anyone may write to the folder, but only owners may rename in it: the new file is written, and cannot take the old
/// one's place.
bool save_where_the_file_cannot_be_replaced(SavingFailures& rig) {
    const FolderMode data(user_data_dir(), 0777);
    const FolderMode patches(rig.user_dir, 01777);
    const AsAnotherUser user;
    return rig.model.save_patch(rig.liked);
}

TEST_F(SavingFailures, KeepTheStarAndNameTheirCause) {
    const struct {
        Obstacle save;
        std::string shown;
        std::string logged;
    } failures[] = {
        // As another user, the instance cannot write its log either.
        {save_with_closed_patch_folder, "Save failed - no permission to access the file ", ""},
        {save_to_full_disk, "Save failed - the file could not be written completely, the disk may be full: ",
         "Can't save current state - could not write "},
        {save_where_the_file_cannot_be_replaced, "Save failed - the written file could not replace ", ""},
    };
    const auto path = liked.getFullPathName().toStdString();
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.shown);
        EXPECT_FALSE(failure.save(*this));
        expect_nothing_changed();
        EXPECT_EQ(shown(), "red: " + failure.shown + path);
        if (!failure.logged.empty()) {
            EXPECT_THAT(logged().toStdString(), testing::HasSubstr(failure.logged + path));
        }
        EXPECT_EQ(user_dir.getNumberOfChildFiles(juce::File::findFiles, ".*.tmp"), 0);
    }

    // With the way free, the star goes with the sound.
    ASSERT_TRUE(model.save_patch(liked));
    EXPECT_FALSE(FavouritesList().contains(liked));
}

/// Where a child dies: at the first event of the kind in the folder. It leaves the temporary file of the write that
/// it was in the middle of, and which of the two files are new tells how far the save got.
struct KillPoint {
    const char* name;
    bool in_favourites_folder;
    unsigned long event;
    bool leaves_temporary_file;
    bool has_new_patch;
    bool has_new_favourites;
};

/// The child runs the test anew in a home of its own, and moves to its parent's for the save that kills it.
struct SavingFailuresDeathTest : SavingFailures, testing::WithParamInterface<KillPoint> {
    juce::File folder_of(const KillPoint& point) const {
        return point.in_favourites_folder ? favourites_file().getParentDirectory() : user_patches_dir();
    }

    void save_until_killed(const KillPoint& point) {
        const auto parent_home = ParentHome::get();
        const auto in_parent_home = [&](const juce::File& file) {
            return parent_home.getChildFile(file.getRelativePathFrom(dir));
        };
        set_home_folder(parent_home);
        ProcessorRig session(48000.0, 256, make_tarvo_ui);
        session.processor.settings->setValue(DISABLE_OPEN_GL, true);
        const std::unique_ptr<juce::AudioProcessorEditor> editor(session.processor.createEditorIfNeeded());
        session.model.lane_manager->set_embed_samples(true);
        ASSERT_TRUE(session.model.load_patch(in_parent_home(plain), true));
        session.set("cutoff", 777);

        die_at_first(point.event, folder_of(point));
        session.model.save_patch(in_parent_home(liked));
    }

    const ParentHome parent{dir};
};

// The patch file is the old one or the new one, and so are the favourites; and while the old sound is in the file, the
// old star goes with it.
TEST_P(SavingFailuresDeathTest, AKillLeavesEachFileWholeAndTheStarWithItsSound) {
    const auto& point = GetParam();
    EXPECT_EXIT(save_until_killed(point), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(folder_of(point).getNumberOfChildFiles(juce::File::findFiles, ".*.tmp"),
              point.leaves_temporary_file ? 1 : 0)
        << "the child did not die where it was meant to";

    if (point.has_new_patch) {
        EXPECT_FALSE(bytes_of(liked) == old_patch);
        ProcessorRig reader;
        EXPECT_TRUE(reader.model.load_patch(liked, true));
        EXPECT_EQ(reader.get("cutoff"), 777.0f);
    } else {
        EXPECT_TRUE(bytes_of(liked) == old_patch);
    }

    if (point.has_new_favourites) {
        const FavouritesList favourites;
        EXPECT_FALSE(favourites.contains(liked));
        EXPECT_TRUE(favourites.contains(user_dir.getChildFile("OTHER.tarvo")));
    } else {
        EXPECT_TRUE(bytes_of(favourites_file()) == old_favourites);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SavingFailuresDeathTest,
    testing::Values(KillPoint{"before_the_patch_is_written", false, DN_CREATE, true, false, false},
                    KillPoint{"while_the_patch_is_written", false, DN_MODIFY, true, false, false},
                    KillPoint{"before_the_patch_is_renamed", false, DN_ATTRIB, true, false, false},
                    KillPoint{"after_the_patch_is_renamed", false, DN_RENAME, false, true, false},
                    KillPoint{"before_the_favourites_are_written", true, DN_CREATE, true, true, false},
                    KillPoint{"after_the_favourites_are_renamed", true, DN_RENAME, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zent
