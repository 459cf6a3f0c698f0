// What needs the permissions and links of POSIX.

#include "core/user_message.h"
#include "patches/content_folders.h"
#include "storage/settings.h"
#include "support/immutable_file_linux.h"
#include "support/log_tail.h"
#include "support/processor/patch_files.h"
#include "support/settled_downloads.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace zent {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

// With the settings file immutable, a change to the pack list has to fail as a whole: the call
// returns false, the list in memory keeps its old value, and the log names both the pack and the
// file. Once the file can be written again, the same two calls go through and KEPT gives way to
// ADDED.
TEST_F(PatchFiles, APackListThatCannotBeSavedStaysAsTheSettingsFileHoldsIt) {
    const auto kept = dir.getChildFile("Music/KEPT");
    const auto added = dir.getChildFile("Music/ADDED");
    for (const auto& pack : {kept, added})
        ASSERT_TRUE(pack_lane_sources_dir(pack).createDirectory());
    ASSERT_TRUE(model.register_pack(kept));
    const auto only = [](const juce::File& pack) { return juce::Array<juce::File>(pack); };

    {
        // Lives only as long as this block, since the saves after it need a writable file.
        const ImmutableFile immutable(settings.getFile());
        // Without the flag both changes would be saved and every expectation in this block would
        // fail for the wrong reason.
        if (!immutable.is_immutable())
            GTEST_SKIP() << "only root may make a file unchangeable, on a disk that keeps the flag";
        LogTail tail;
        EXPECT_FALSE(model.register_pack(added));
        EXPECT_FALSE(model.unregister_pack(kept));
        EXPECT_EQ(model.get_pack_dirs(), only(kept));
        EXPECT_EQ(model.get_pack_lane_src_dirs(), juce::StringArray(pack_lane_sources_dir(kept).getFullPathName()));
        const auto settings_path = settings.getFile().getFullPathName().toStdString();
        const auto lines = tail.take_lines();
        for (const auto& failure : {"Could not register pack " + added.getFullPathName(),
                                    "Could not unregister pack " + kept.getFullPathName()})
            EXPECT_THAT(lines,
                        Contains(AllOf(StartsWith("ERROR - " + failure.toStdString()), HasSubstr(settings_path))));
    }

    // Nothing of the failed changes is left in memory for the next save of another setting to write.
    settings.setValue("ANY", "thing");
    ASSERT_TRUE(settings.save());
    // Reading the file anew compares the list with what is on disk, not with what the model
    // remembers.
    reload_settings(settings);
    EXPECT_EQ(model.get_pack_dirs(), only(kept));

    EXPECT_TRUE(model.register_pack(added));
    EXPECT_TRUE(model.unregister_pack(kept));
    reload_settings(settings);
    EXPECT_EQ(model.get_pack_dirs(), only(added));
}

TEST_F(PatchFiles, ANewInstanceTellsTheUserWhyAPackWasNotInstalled) {
    const auto keys = dir.getChildFile("Music/KEYS");
    keys.getChildFile("locked").createDirectory();
    pack_lane_sources_dir(keys).createDirectory();
    model.register_pack(keys);
    const auto download = downloads_dir().getChildFile("KEYS");
    pack_lane_sources_dir(download).createDirectory();
    download.getChildFile("locked/new.tarvo").create();
    // 0555 leaves reading and entering but no writing, so new.tarvo cannot be put into the folder.
    chmod(keys.getChildFile("locked").getFullPathName().toRawUTF8(), 0555);

    settle_downloads();
    // A new instance takes up the settled download while it is constructed, so the folder has to
    // be read-only just then. Write permission returns before the first expectation, so that no
    // early return leaves the folder locked.
    ProcessorRig second;
    chmod(keys.getChildFile("locked").getFullPathName().toRawUTF8(), 0755);

    EXPECT_TRUE(download.getChildFile("locked/new.tarvo").existsAsFile());
    EXPECT_FALSE(keys.getChildFile("locked/new.tarvo").exists());
    std::vector<UserMessage::Msg> shown;
    Receiver display;
    second.processor.user_message->_on_message.connect(
        &display, [&](const UserMessage::Msg& message) { shown.push_back(message); });
    // The error arose in the constructor, before any display was connected. It therefore has to be
    // kept until this call, and the receiver has to be connected first to get it.
    second.processor.user_message->post_to_new_display();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].is_error);
    EXPECT_TRUE(shown[0].text.contains("locked is read-only")) << shown[0].text;
}

TEST_F(PatchFiles, ALinkLeadsNoRemovalOfLeftoversIntoTheFactoryContent) {
    const auto factory = dir.getChildFile("factory");
    set_factory_data_dir(factory);
    const auto pack = dir.getChildFile("pack");
    const auto linked_folder = dir.getChildFile("linked patches");
    ASSERT_TRUE(factory_patches_dir().createDirectory() && pack.getChildFile("Pads").createDirectory());
    // The object is the target and the argument is the link to create; false means that nothing
    // existing is overwritten.
    ASSERT_TRUE(factory_patches_dir().createSymbolicLink(pack.getChildFile("Pads/Factory"), false));
    ASSERT_TRUE(factory_patches_dir().createSymbolicLink(linked_folder, false));
    // Two ways lead to the factory patches: a link inside a registered pack, and a listed folder
    // that is itself a link, given once for patches and once for lane sources.
    settings.setValue(PACK_DIRS, pack.getFullPathName());
    settings.setValue(USER_PATCH_DIRS, linked_folder.getFullPathName());
    settings.setValue(LANE_SRC_DIRS, linked_folder.getFullPathName());

    // The leftover of a write that went wrong in the factory content is not ours to take away, by any path.
    const auto in_factory = factory_patches_dir().getChildFile("." + juce::Uuid().toString() + ".tmp");
    const auto in_pack = pack.getChildFile("Pads/." + juce::Uuid().toString() + ".tmp");
    const auto old = juce::Time::getCurrentTime() - juce::RelativeTime::hours(2);
    for (const auto& file : {in_factory, in_pack})
        ASSERT_TRUE(file.create() && file.setLastModificationTime(old));

    // Constructing the rig runs the removal. That in_pack goes, right beside the link, shows that
    // the folder was searched, so in_factory survives because the link was not followed.
    const ProcessorRig next;
    EXPECT_TRUE(in_factory.exists());
    EXPECT_FALSE(in_pack.exists());
}

} // namespace
} // namespace zent
