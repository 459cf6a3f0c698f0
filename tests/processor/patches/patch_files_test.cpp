/*
 * Runs the patch model against real files: which patch loads at the start, where patches and lane
 * sources are saved, how folders and packs are listed, and what a new instance does with downloads
 * and leftovers. The tests work in the fixture's folders and steer the model through its settings,
 * then compare return values, lists, log lines and the files on disk. Where the work belongs to
 * the start of an instance, a test first prepares settings and files and then constructs a further
 * ProcessorRig, which finds them. Anything that instance should see must therefore be in place
 * before the rig is declared.
 */
#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state_manager.h"
#include "patches/content_folders.h"
#include "patches/packs/pack_lock.h"
#include "patches/patch_lists.h"
#include "storage/locations.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/log_tail.h"
#include "support/processor/patch_files.h"
#include "support/settled_downloads.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace zent {
namespace {

using testing::Contains;

// Two init patches exist, the factory's INIT and the user's MINE, so the patch name after a load
// tells which of them was taken.
TEST_F(PatchFiles, TheInitPatchIsTheUsersOrElseTheFactorys) {
    set_factory_data_dir(dir.getChildFile("factory"));
    ASSERT_TRUE(save_into_factory(init_patch_file()));
    ASSERT_TRUE(model.save_patch(path("MINE.tarvo")));

    LogTail log;
    // This names a folder, which exists but is no patch, so the load falls back to the factory's
    // init patch and still returns true.
    settings.setValue(INIT_PATCH, path("factory"));
    EXPECT_TRUE(model.load_init_patch());
    EXPECT_EQ(state.get_patch_name(), "INIT");
    EXPECT_THAT(log.take_lines(), Contains("There is no init patch specified by user."));

    settings.setValue(INIT_PATCH, path("MINE.tarvo"));
    model.load_init_patch();
    EXPECT_EQ(state.get_patch_name(), "MINE");
}

TEST_F(PatchFiles, EveryLoadRebuildsEachLaneOnceEvenAFailedOne) {
    model.lane_manager->set_lane_source(1, make_stereo_lane_src(), "a");
    model.save_patch(path("a.tarvo"));
    model.lane_manager->set_lane_source(1, make_stereo_lane_src(100), "b");

    // Connected only after the sources are set, so that the count holds nothing but what the two
    // loads cause.
    Receiver receiver;
    int rebuilt = 0;
    model.lane_manager->_on_grain_src_needs_update.connect(&receiver, [&](int) { ++rebuilt; });
    EXPECT_TRUE(model.load_patch(path("a.tarvo"), true));
    EXPECT_FALSE(model.load_patch(path("missing.tarvo"), true));
    // One load signals each lane once, which makes NUM_LANES. The load of the missing file has to
    // do the same, so the two together give twice that.
    EXPECT_EQ(rebuilt, 2 * NUM_LANES);
}

TEST_F(PatchFiles, TheCurrentFileLiesDirectlyInTheSaveFolder) {
    // A patch name is free text and must become a plain file name. The dot in "v1.2" starts no
    // extension, ".." leaves nothing usable and gives PRESET, and "../.up" loses its slash and
    // leading dots, so it cannot climb out of the save folder.
    const std::pair<const char*, const char*> cases[] = {
        {"Lead v1.2", "Lead v1.2.tarvo"}, {"~X", "~X.tarvo"}, {"..", "PRESET.tarvo"}, {"../.up", "up.tarvo"}};
    for (const auto& [name, file_name] : cases) {
        state.set_patch_name(name, false);
        EXPECT_EQ(model.get_current_patch_file().getFileName(), file_name);
        EXPECT_EQ(model.get_current_patch_file().getParentDirectory(), user_patches_dir());
    }

    // The factory content refuses every save, so no place in it is the save folder, of patches or of lane sources.
    const auto& folders = *model.content_folders;
    // Pointers to the getters let patches and lane sources go through the same checks, each with
    // its own key and its own fallback.
    const struct {
        juce::String key;
        juce::File (ContentFolders::*get)() const;
        juce::File fallback;
    } save_dirs[] = {{USER_PATCH_SAVE_DIR, &ContentFolders::get_user_patch_save_dir, user_patches_dir()},
                     {LANE_SRC_SAVE_DIR, &ContentFolders::get_lane_src_save_dir, user_lane_sources_dir()}};
    for (const auto& save_dir : save_dirs) {
        // The factory patches, a folder below them and the folder above them are all turned down,
        // so comparing with a single path would not be enough.
        for (const auto& factory :
             {factory_patches_dir(), factory_patches_dir().getChildFile("Pads"), factory_data_dir()}) {
            settings.setValue(save_dir.key, factory.getFullPathName());
            EXPECT_EQ((folders.*save_dir.get)().getFullPathName(), save_dir.fallback.getFullPathName())
                << save_dir.key << " " << factory.getFullPathName();
        }
        // The counterpart: a folder outside the factory content is taken as it is set, even though
        // nothing has created it yet.
        settings.setValue(save_dir.key, path("saves"));
        EXPECT_EQ((folders.*save_dir.get)().getFullPathName(), path("saves")) << save_dir.key;
    }
    // The patch name is still "../.up" from the last case above, so only the folder has changed.
    // After a save the current file is the saved one, even outside the save folder.
    EXPECT_EQ(model.get_current_patch_file(), juce::File(path("saves/up.tarvo")));
    model.save_patch(path("a.tarvo"));
    EXPECT_EQ(model.get_current_patch_file(), juce::File(path("a.tarvo")));
}

// As a settings file from before may have it: the factory patches named as the folder for new lane sources.
TEST_F(PatchFiles, NoPatchOrLaneSourceIsSavedIntoTheFactoryContent) {
    set_factory_data_dir(dir.getChildFile("factory"));
    ASSERT_TRUE(factory_patches_dir().createDirectory());
    // With embedding off, saving a patch has to write its lane sources as files, and where those
    // land is what this test watches.
    model.lane_manager->set_embed_samples(false);

    // By its own path, and through a link that leads there by another, where a user may make one: Windows lets only
    // administrators make links.
    juce::StringArray ways_there{factory_patches_dir().getFullPathName()};
#if !JUCE_WINDOWS
    const auto link = dir.getChildFile("link");
    ASSERT_TRUE(factory_patches_dir().createSymbolicLink(link, false));
    ways_there.add(link.getFullPathName());
#endif
    for (int round = 0; round < ways_there.size(); ++round) {
        const auto& factory = ways_there[round];
        SCOPED_TRACE(factory);
        settings.setValue(USER_PATCH_SAVE_DIR, factory);
        settings.setValue(LANE_SRC_DIRS, factory);
        settings.setValue(LANE_SRC_SAVE_DIR, factory);
        model.update_lane_src_dirs();
        for (int lane = 0; lane < NUM_LANES; ++lane)
            model.lane_manager->set_lane_source(lane, make_stereo_lane_src(100 + lane), "a");

        EXPECT_EQ(model.get_user_patch_save_dir(), user_patches_dir());
        // Two separate guards: a patch aimed at the factory content is refused outright, while a
        // patch saved elsewhere succeeds and has its lane sources diverted to the user's folder.
        EXPECT_FALSE(model.save_patch(juce::File(factory).getChildFile("b.tarvo")));
        ASSERT_TRUE(model.save_patch(path("a.tarvo")));
        EXPECT_EQ(factory_data_dir().findChildFiles(juce::File::findFiles, true).size(), 0);
        // Each round sets new sources in all lanes, and their files join those of the round
        // before: NUM_LANES after round 0, twice that after round 1.
        EXPECT_EQ(user_lane_sources_dir().getNumberOfChildFiles(juce::File::findFiles, "*" + LANE_SRC_EXTENSION),
                  (round + 1) * NUM_LANES);

        const auto shown = model.content_folders->get_lane_source_locations();
        ASSERT_TRUE(shown.is_valid());
        // dirs and savable run in parallel, so an index found in one is valid in the other. The
        // factory folder stays in the list to be searched, but is marked as no place to save.
        EXPECT_EQ(shown.dirs[shown.save_index], user_lane_sources_dir().getFullPathName());
        EXPECT_FALSE(shown.savable[shown.dirs.indexOf(factory)]);
    }
}

// An update of a pack holds the pack's lock from its copy of the pack until the copy is swapped in.
TEST_F(PatchFiles, ASaveIntoAPackWaitsForAnUpdateOfThePackAndIsRefusedWhenItLasts) {
    const auto pack = dir.getChildFile("Elsewhere/KEYS");
    ASSERT_TRUE(pack.createDirectory());
    model.register_pack(pack);
    // Neither the file nor its folder exists yet, so the save has to find the pack, and its lock,
    // from a path deeper than the pack's root.
    const auto file = pack.getChildFile("inner/saved.tarvo");

    std::atomic<bool> was_saved_during_update = false;
    {
        auto update = lock_pack(pack);
        ASSERT_TRUE(update.lock != nullptr && update.lock->is_held());
        // Plays the end of an update: after 300 ms it notes whether the file is there already and
        // only then lets go of the lock. In the other order a save that had properly waited could
        // be taken for one that had not.
        std::thread updater([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            was_saved_during_update = file.exists();
            update.lock.reset();
        });
        EXPECT_TRUE(model.save_patch(file));
        // The thread uses update and the flag by reference, so it has to finish before the block
        // ends and before the flag is read. The save above is checked with EXPECT, as an early
        // return would destroy a running std::thread and terminate the program.
        updater.join();
    }
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_FALSE(was_saved_during_update);

    // One that the update holds for longer is refused, and says so.
    const auto update = lock_pack(pack);
    LogTail log;
    // Nobody releases the lock this time, so the save has to give up by itself and leave no file
    // behind.
    EXPECT_FALSE(model.save_patch(pack.getChildFile("late.tarvo")));
    EXPECT_FALSE(pack.getChildFile("late.tarvo").exists());
    EXPECT_THAT(log.take_lines(), Contains(testing::HasSubstr("is being updated from a download")));
}

TEST_F(PatchFiles, FoldersAreSortedAndFilteredByPosition) {
    set_factory_data_dir(dir.getChildFile("factory"));
    factory_patches_dir().createDirectory();
    // Of these four entries only two get a label: the relative path and the missing folder are
    // dropped. The user's folder comes before the factory's although it is listed last.
    settings.setValue(USER_PATCH_DIRS, factory_patches_dir().getFullPathName() + "\nrelative\n" + path("missing") +
                                           "\n" + user_patches_dir().getFullPathName());
    juce::String packs = "relative\n";
    for (const char* name : {"b", "A", "c", "d", "e", "f", "g", "h", "i_x.1"})
        packs << "\n" << path(name);
    settings.setValue(PACK_DIRS, packs);
    // The relative entry and the empty line among the packs give no label, and the order ignores
    // case, so "A" comes before "b".
    EXPECT_EQ(labels(true), "USER FACTORY A B C D E F G H IX");

    model.ui_state.user_filter.set(false);
    // Filters go by position in the sorted list: index 2 is the third pack, C. The user filter
    // hides the factory folder along with the user's.
    model.ui_state.pack_filters[2].set(false);
    EXPECT_EQ(labels(true), "A B D E F G H IX");
    for (auto& filter : model.ui_state.pack_filters)
        filter.set(false);
    // The filters reach the first eight packs, A to H. The ninth has none, so it stays visible
    // when all of them are off.
    EXPECT_EQ(labels(true), "IX");
    EXPECT_EQ(labels(false), "USER FACTORY A B C D E F G H IX");
}

TEST_F(PatchFiles, PatchesAreListedInBothOrders) {
    // The extension counts in any case, folders starting with a dot are searched too, and
    // notes.txt is no patch.
    for (const char* name : {"P/Pad.TARVO", "P/bass_01.tarvo", "P/a/subbass.tarvo", "P/.b/arp.tarvo", "P/notes.txt"})
        dir.getChildFile(name).create();
    user_patches_dir().getChildFile("lead.tarvo").create();
    model.register_pack(path("P"));
    model.favourites.add(path("P/a/subbass.tarvo"));

    // With true as the last argument the list goes folder by folder: the user's patches, the
    // pack's own, then those of .b and a, sorted by name within each. With false, all are merged
    // into one order by name.
    EXPECT_EQ(keys(model.list_all_patches(false, false, true)), "LEAD BASS01 PAD ARP SUBBASS");
    const auto merged = model.list_all_patches(false, false, false);
    EXPECT_EQ(keys(merged), "ARP BASS01 LEAD PAD SUBBASS");
    EXPECT_EQ(keys(filter_patches_by_name(merged, "BASS")), "BASS01 SUBBASS");
    // The second argument keeps only the favourites.
    EXPECT_EQ(keys(model.list_all_patches(false, true, true)), "SUBBASS");
    // SUBBASS lies in P/a, yet the folder it is listed under is the root of the pack.
    EXPECT_EQ(merged.getLast().folder.folder, path("P"));
}

TEST_F(PatchFiles, ANewInstanceTakesOverAPackWhosePatchFindsItsSamples) {
    const auto pack = downloads_dir().getChildFile("STRINGS");
    pack_lane_sources_dir(pack).createDirectory();
    // Makes the pack's own folder the place for new lane sources, so that the save below puts the
    // sample into the pack.
    settings.setValue(LANE_SRC_SAVE_DIR, pack_lane_sources_dir(pack).getFullPathName());
    model.update_lane_src_dirs();
    const auto source = make_stereo_lane_src();
    model.lane_manager->set_lane_source(0, source, "a");
    model.save_patch(pack.getChildFile("a.tarvo"));
    // Otherwise the second instance would still save into the download, and the last expectation,
    // which wants the user's folder, would fail.
    settings.removeValue(LANE_SRC_SAVE_DIR);

    settle_downloads();
    ProcessorRig second;
    ASSERT_TRUE(second.model.load_patch(packs_dir().getChildFile("STRINGS/a.tarvo"), true));
    EXPECT_TRUE(same_bits(second.model.lane_manager->get_lane_src(0).samples, source.samples));
    // The sample has to be found in the pack's new place, not where it lay when the patch was
    // saved.
    EXPECT_TRUE(juce::File(second.model.resolver->find_file(source.desc)).isAChildOf(packs_dir()));
    EXPECT_EQ(second.model.resolver->get_storage_dir(), user_lane_sources_dir());
}

TEST_F(PatchFiles, TheStartPatchIsNoEdit) {
    set_factory_data_dir(dir.getChildFile("factory"));
    set("cutoff", 500.0f);
    ASSERT_TRUE(save_into_factory(startup_patch_file()));

    ProcessorRig second;
    EXPECT_NEAR(second.get("cutoff"), 500.0f, 0.1f);
    // Loading the start patch sets the parameters but counts as no change by the user: nothing to
    // save, nothing to undo, and no file that a later save would take for the current one.
    EXPECT_FALSE(second.state.is_dirty());
    EXPECT_FALSE(second.undo_manager.canUndo());
    EXPECT_EQ(second.state.patch_file, juce::File());
}

TEST_F(PatchFiles, TheLocationListsKeepTheOrderInWhichTheDialogShowsThem) {
    set_factory_data_dir(dir.getChildFile("factory"));
    auto& folders = *model.content_folders;
    const struct {
        SearchDirs (ContentFolders::*get)() const;
        void (ContentFolders::*store)(const SearchDirs&);
        juce::String key;
    } lists[] = {
        {&ContentFolders::get_patch_locations, &ContentFolders::store_patch_locations, USER_PATCH_DIRS},
        {&ContentFolders::get_lane_source_locations, &ContentFolders::store_lane_source_locations, LANE_SRC_DIRS}};
    for (const auto& list : lists) {
        auto shown = (folders.*list.get)();
        // Neither ascending nor descending, so any sorting on the way to the settings and back
        // would show.
        for (const char* name : {"b", "c", "a"})
            shown.add(path(name), true, true, false);
        // shown is never read again, so each round compares with the first list. An order that
        // shifts a little with every OK would fail by the second or third.
        for (int ok = 0; ok < 3; ++ok) {
            (folders.*list.store)(shown);
            EXPECT_EQ((folders.*list.get)().dirs, shown.dirs) << list.key << " after OK " << ok + 1;
        }
        EXPECT_TRUE(settings.getValue(list.key).endsWith(path("b") + "\n" + path("c") + "\n" + path("a")))
            << settings.getValue(list.key);
    }

    SearchDirs without_factory;
    for (const char* name : {"c", "a"})
        without_factory.add(path(name), true, true, true);
    // The list lacks the factory folder, but storing it puts that folder in front. Both entries
    // are added with true as the last argument, and the later one, a, becomes the save folder.
    folders.store_patch_locations(without_factory);
    EXPECT_EQ(settings.getValue(USER_PATCH_DIRS),
              factory_patches_dir().getFullPathName() + "\n" + path("c") + "\n" + path("a"));
    EXPECT_EQ(settings.getValue(USER_PATCH_SAVE_DIR), path("a"));
}

TEST_F(PatchFiles, ANewInstanceRemovesTheOldLeftoversOfCutOffWritesInTheFoldersItKnows) {
    set_factory_data_dir(dir.getChildFile("factory"));
    const auto folder = [&](const char* name) { return dir.getChildFile(name); };
    const auto pack = folder("pack");
    settings.setValue(USER_PATCH_SAVE_DIR, path("saved patches"));
    // The factory folder is listed on purpose: a leftover in it has to stay even when the settings
    // name it as a patch folder.
    settings.setValue(USER_PATCH_DIRS, path("listed patches") + "\n" + factory_data_dir().getFullPathName());
    settings.setValue(LANE_SRC_SAVE_DIR, path("saved sources"));
    settings.setValue(LANE_SRC_DIRS, path("listed sources"));
    settings.setValue(PACK_DIRS, pack.getFullPathName());

    const auto now = juce::Time::getCurrentTime();
    // create() also makes the missing parent folders, so each place comes into being with its
    // first file. Ages count back from one common moment.
    const auto make = [&](const juce::File& place, const juce::String& name, int minutes_old) {
        const auto file = place.getChildFile(name);
        EXPECT_TRUE(file.create() && file.setLastModificationTime(now - juce::RelativeTime::minutes(minutes_old)));
        return file;
    };
    const auto temporary_name = [] { return "." + juce::Uuid().toString() + ".tmp"; };
    constexpr int OLD = 2 * 60;

    juce::Array<juce::File> removed;
    // One leftover for each kind of folder the settings lead to: the default, saving and listed
    // folders of patches and of lane sources, a pack with its sources and a nested subfolder, and
    // the user data.
    for (const auto& place : {user_patches_dir(), folder("saved patches"), folder("listed patches"),
                              user_lane_sources_dir(), folder("saved sources"), folder("listed sources"), pack,
                              pack_lane_sources_dir(pack), pack.getChildFile("Pads/Soft"), user_data_dir()})
        removed.add(make(place, temporary_name(), OLD));
    // In the user data folder the leftovers are named after the file being written: its name,
    // "_temp", hexadecimal digits, perhaps an underscore and a number, and the same extension.
    removed.add(make(user_data_dir(), "favs_temp1f2e3d4c.txt", OLD));
    removed.add(make(user_data_dir(), "favs_tempa0b1_2.txt", OLD));
    removed.add(make(user_data_dir(), PRODUCT_NAME + "_temp9a8b7c.settings", OLD));

    // Another instance may be writing the fresh one now. Nothing tells what the others are, or whose.
    const juce::Array<juce::File> kept{make(user_patches_dir(), temporary_name(), 1),
                                       make(user_data_dir(), "favs_temp5e6f.txt", 1),
                                       make(folder("elsewhere"), temporary_name(), OLD),
                                       make(factory_data_dir(), temporary_name(), OLD),
                                       make(user_patches_dir(), "." + juce::Uuid().toString() + ".tmp.tarvo", OLD),
                                       make(user_patches_dir(), ".NOT AN ID.tmp", OLD),
                                       make(user_patches_dir(), juce::Uuid().toString() + ".tmp", OLD),
                                       make(user_patches_dir(), "My Patch.tarvo", OLD),
                                       make(user_data_dir(), "favs_temp.txt", OLD),
                                       make(user_data_dir(), "favs_template.txt", OLD),
                                       make(user_data_dir(), "favs_temp12.settings", OLD)};

    // The removal happens during construction, so all files have to exist by now. The kept ones
    // each miss by one thing: too young, an unknown or factory folder, or a name that is nearly
    // right, such as favs_temp.txt without digits or favs_temp12.settings with another file's
    // extension.
    const ProcessorRig next;
    for (const auto& file : removed)
        EXPECT_FALSE(file.exists()) << file.getFullPathName();
    for (const auto& file : kept)
        EXPECT_TRUE(file.exists()) << file.getFullPathName();
}

} // namespace
} // namespace zent
