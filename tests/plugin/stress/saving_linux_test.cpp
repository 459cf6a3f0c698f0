// Saving is all or nothing. The limit on a file's size stands in for a full disk, and picks the byte at which to die.

#include "stress_rig.h"
#include "support/file_access_linux.h"
#include "support/file_size_limit_linux.h"
#include "support/killed_child_linux.h"
#include "support/lanes/lane_sources.h"
#include "vocabulary/product.h"

#include <fcntl.h>

namespace zent {
namespace {

constexpr int SOURCE_LENGTH = 40'000;
constexpr int SOURCE_BYTES = 2 * SOURCE_LENGTH * sizeof(float);

/// Above the size of the log, which must not be the file that meets the limit.
constexpr int MIN_LIMIT_BYTES = 64'000;

/// An older patch with its lane-source file is on disk, and the instance holds a new source that is in no file yet.
struct StressSaving : StressRig {
    void SetUp() override {
        model.lane_manager->set_embed_samples(false);
        model.lane_manager->set_lane_source(0, old_source, "old");
        ASSERT_TRUE(model.save_patch(patch));
        old_patch_bytes = bytes_of(patch);
        model.lane_manager->set_lane_source(1, new_source, "new");
        wait_for_lanes(*this);
    }

    static bool holds(ProcessorRig& rig, int lane, const LaneSrc& source) {
        return same_bits(rig.model.lane_manager->get_lane_src(lane).samples, source.samples);
    }

    void expect_older_files_whole() {
        EXPECT_TRUE(bytes_of(patch) == old_patch_bytes);
        for (const auto& file : user_lane_sources_dir().findChildFiles(juce::File::findFiles, false, "*.trvln"))
            EXPECT_NE(load_lane_src(file), nullptr) << file.getFileName();

        ProcessorRig next_session;
        EXPECT_TRUE(next_session.model.load_patch(patch, true));
        EXPECT_TRUE(holds(next_session, 0, old_source));
    }

    void expect_project_has_both_sources(const juce::MemoryBlock& project) {
        ProcessorRig next_session;
        next_session.load(project);
        EXPECT_TRUE(holds(next_session, 0, old_source));
        EXPECT_TRUE(holds(next_session, 1, new_source));
    }

    void expect_no_temporary_files() {
        for (const auto& folder : {user_patches_dir(), user_lane_sources_dir()})
            EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, "*.tmp"), 0) << folder.getFullPathName();
    }

    int num_lane_source_files() const {
        return user_lane_sources_dir().getNumberOfChildFiles(juce::File::findFiles, "*.trvln");
    }

    rlim_t any_limit(int max_bytes = SOURCE_BYTES) {
        return static_cast<rlim_t>(random.nextInt({MIN_LIMIT_BYTES, max_bytes}));
    }

    const LaneSrc old_source = make_stereo_lane_src(SOURCE_LENGTH, 1);
    const LaneSrc new_source = make_stereo_lane_src(SOURCE_LENGTH, 2);
    const juce::File patch = user_patches_dir().getChildFile("Song" + PATCH_FILE_EXTENSION);
    juce::MemoryBlock old_patch_bytes;
};

struct SavingToAFullDisk : StressSaving, testing::WithParamInterface<bool> {};

// Without embedding the limit cuts the new lane-source file, and with it the patch file itself.
TEST_P(SavingToAFullDisk, LosesNothing) {
    const bool embed = GetParam();
    model.lane_manager->set_embed_samples(embed);
    const int num_sources = num_lane_source_files();
    juce::MemoryBlock project;
    for (int round = stress_amount(3, 50); round > 0; --round) {
        const FileSizeLimit limit(any_limit(embed ? 2 * SOURCE_BYTES : SOURCE_BYTES));
        EXPECT_FALSE(model.save_patch(patch));
        project = save();
    }
    EXPECT_TRUE(state.is_dirty());
    EXPECT_EQ(num_lane_source_files(), num_sources);
    expect_older_files_whole();
    expect_project_has_both_sources(project);
    expect_no_temporary_files();
    EXPECT_TRUE(model.save_patch(patch)) << "with room";
}

INSTANTIATE_TEST_SUITE_P(Stress, SavingToAFullDisk, testing::Bool());

/// The patch folder is read-only, and maybe the lane-source folder too.
struct ReadOnly {
    bool embed;
    bool lane_sources_too;
};

struct SavingToReadOnlyFolders : StressSaving, testing::WithParamInterface<ReadOnly> {};

TEST_P(SavingToReadOnlyFolders, LoseNothing) {
    const auto [embed, lane_sources_too] = GetParam();
    model.lane_manager->set_embed_samples(embed);
    const int num_sources = num_lane_source_files();
    juce::MemoryBlock project;
    {
        const FolderMode patches(user_patches_dir(), 0555);
        const FolderMode lane_sources(user_lane_sources_dir(), lane_sources_too ? 0555 : 0777);
        const AsAnotherUser user;
        EXPECT_FALSE(model.save_patch(patch));
        project = save();
    }
    EXPECT_TRUE(state.is_dirty());
    // The new source's file is written before the patch, where it can be.
    EXPECT_EQ(num_lane_source_files(), num_sources + (embed || lane_sources_too ? 0 : 1));
    expect_older_files_whole();
    expect_project_has_both_sources(project);
    expect_no_temporary_files();
    EXPECT_TRUE(model.save_patch(patch)) << "with permission";
}

INSTANTIATE_TEST_SUITE_P(Stress, SavingToReadOnlyFolders,
                         testing::Values(ReadOnly{false, true}, ReadOnly{false, false}, ReadOnly{true, false}));

/// The child runs the test anew in a home of its own, and moves to its parent's for the save that kills it.
struct StressSavingDeathTest : StressSaving {
    void save_until_killed(rlim_t num_bytes, bool embed) {
        const auto parent_home = ParentHome::get();
        set_home_folder(parent_home);
        ProcessorRig session;
        session.model.lane_manager->set_embed_samples(embed);
        session.model.lane_manager->set_lane_source(1, new_source, "new");

        const FileSizeLimit limit(num_bytes);
        die_at_first(DN_MODIFY, user_patches_dir());
        die_at_first(DN_MODIFY, user_lane_sources_dir());
        session.model.save_patch(parent_home.getChildFile(patch.getRelativePathFrom(dir)));
    }

    const ParentHome parent{dir};
};

TEST_F(StressSavingDeathTest, AKillWhileWritingLosesNothing) {
    const int rounds = stress_amount(2, 20);
    for (int round = 0; round < rounds; ++round) {
        const auto limit = any_limit();
        EXPECT_EXIT(save_until_killed(limit, round % 2 == 0), testing::KilledBySignal(SIGKILL), "");
    }

    // Each child has left half a temporary file, or it did not die where it was meant to.
    for (const auto& folder : {user_patches_dir(), user_lane_sources_dir()})
        EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles, "*.tmp"), rounds / 2);
    expect_older_files_whole();
}

} // namespace
} // namespace zent
