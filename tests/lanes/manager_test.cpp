/*
 * Drives a lane manager through edits, undo, loads and saves, and checks the records, log lines
 * and signals that result. A fixture turns each signal into a word appended to one string, so a
 * test can compare which signals came and in what order. A second fixture adds a stored source and
 * finds out, by saving the state and reading it back, whether samples went into the state or into
 * a file. The string and the log gather from construction on, so earlier edits have to be cleared
 * away before an exact comparison.
 */
#include "support/lanes/lane_rig.h"

#include "storage/locations.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/log_tail.h"
#include "vocabulary/product.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using namespace testing;
using Texts = std::vector<std::string>;

struct LaneManager : Test, FreshHome, LaneRig, Receiver {
    LaneManager() {
        const std::pair<Signal<int>*, std::string> named_signals[] = {{&manager._on_lane_Src_changed, "src"},
                                                                      {&manager._on_lane_changed, "lane"},
                                                                      {&manager._on_env_changed, "env"},
                                                                      {&manager._on_timbre_params_changed, "timbre"},
                                                                      {&manager._on_grain_src_needs_update, "grain"},
                                                                      {&manager._on_timbre_view_needs_update, "view"},
                                                                      {&manager._on_ref_pitch_changed, "pitch"}};
        // The lambda copies the name, because the table it comes from dies with the constructor
        // while the connection goes on.
        for (const auto& [signal, name] : named_signals)
            signal->connect(this, [this, name = name](int lane) { heard += name + std::to_string(lane) + " "; });
    }

    /// One lane's records as the queries give them.
    juce::String records(int lane) const {
        return juce::JSON::toString(
            juce::Array<juce::var>{record_to_var(manager.get_lane_src(lane)), record_to_var(manager.get_env(lane)),
                                   record_to_var(manager.get_override_clr(lane)),
                                   record_to_var(manager.get_timbre_params(lane)), manager.get_ref_pitch(lane)});
    }

    // Each entry ends in a space, the last one too, so an expected string has to end in one.
    std::string heard;
    LogTail tail;
};

// The cases run in order on one manager, and each ends with its edit redone, so later ones build
// on earlier ones. The source case, for example, still expects the pitch 330 and the straightening
// 1 of the first two.
TEST_F(LaneManager, EveryEditIsOneUndoStepWithItsLinesAndSignals) {
    const auto source = make_stereo_lane_src(10);
    const std::string env_received = "Received new envelope for lane 2", env_set = "Set new envelope for 2";
    const struct {
        std::function<void()> edit;
        std::string undo_name;
        Texts lines;
        std::string signals;
        std::function<bool()> has_effect;
    } cases[] = {
        {[&] { manager.set_ref_pitch(2, 330); },
         "change ref pitch for layer 2",
         {"call to set ref pitch for layer 2", "Received ref-pitch for layer 2", "Set new ref pitch for 2"},
         "pitch2 grain2 lane2 view2 ",
         [&] { return manager.get_ref_pitch(2) == 330; }},
        {[&] {
             manager.exchange_timbre_params(2, {1, 1, 0, 0}, "timbre");
         },
         "timbre",
         {"call to exchange timbre params 2", "Received timbre params for lane 2", "Set new timbre params for 2"},
         "timbre2 grain2 lane2 view2 ",
         [&] { return manager.get_timbre_params(2).straighten == 1; }},
        {[&] { manager.exchange_clr(2, juce::Colours::red, "colour"); },
         "colour",
         {"call to exchange clr 2", "Received manual clr for lane 2", "Set new clr for 2"},
         "lane2 view2 ",
         [&] { return manager.get_lane_clr(2) == juce::Colours::red; }},
        {[&] { manager.set_lane_source(2, source, "source"); },
         "source",
         {"call to exchange lane source 2", "Received new lane source for lane 2", "Set new lane source for 2",
          "call to exchange clr 2", "Received manual clr for lane 2", "Set new clr for 2", "call to exchange env 2",
          env_received, env_set},
         "src2 lane2 grain2 view2 lane2 view2 env2 lane2 grain2 ",
         [&] {
             // The new source replaces the red of the case before and the envelope, but leaves
             // pitch and timbre alone. Its log shows three edits under one transaction line, so
             // one undo takes back all three.
             return manager.get_lane_clr(2) == source.desc.clr && manager.get_env(2).value_at(0) == 1 &&
                    manager.get_ref_pitch(2) == 330 && manager.get_timbre_params(2).straighten == 1;
         }},
        {[&] {
             manager.exchange_env(2, Activation({0.5f, 0.5f}), "env");
         },
         "env",
         {"call to exchange env 2", env_received, env_set},
         "env2 lane2 grain2 ",
         [&] { return manager.get_env_summary(2).max_peak == 0.5f; }},
        {[&] { manager.set_homogenized(2, true, "flag"); },
         "flag",
         {"call to homogenize lane 2", env_received, env_set},
         "env2 lane2 grain2 ",
         [&] { return manager.is_homogenized(2) && manager.get_env(2).max_value() == 0.5f; }},
        {[&] { manager.reset_env_to_original(2, "reset"); },
         "reset",
         {"call to homogenize lane 2", env_received, env_set},
         "env2 lane2 grain2 ",
         [&] { return manager.is_homogenized(2) && manager.get_env(2).max_value() == 1; }},
    };

    // The fields are copied out of the const table, so that the transaction line can be put in
    // front of this copy of the lines.
    for (auto [edit, undo_name, lines, signals, has_effect] : cases) {
        SCOPED_TRACE(undo_name);
        const auto before = records(2);
        heard.clear();
        tail.take_lines();
        edit();

        lines.insert(lines.begin(), "New UNDO transaction: " + undo_name);
        EXPECT_EQ(tail.take_lines(), lines);
        EXPECT_EQ(heard, signals);
        EXPECT_TRUE(has_effect());

        // One undo has to restore all five records and one redo has to bring them back; the redo
        // also leaves the edit in place for the next case.
        const auto after = records(2);
        EXPECT_EQ(undo_manager.getUndoDescription().toStdString(), undo_name);
        undo_manager.undo();
        EXPECT_EQ(records(2), before);
        undo_manager.redo();
        EXPECT_EQ(records(2), after);
    }
}

TEST_F(LaneManager, EditsOfAllLanesAndUnnamedEditsShareAStep) {
    const auto before = records(5);
    manager.set_ref_pitch_for_all_lanes(100);
    manager.set_homogenized_for_all_lanes(true, {});
    for (int lane = 0; lane < 6; ++lane)
        EXPECT_TRUE(manager.get_ref_pitch(lane) == 100 && manager.is_homogenized(lane));

    EXPECT_EQ(undo_manager.getUndoDescription(), "change ref pitch for all layers");
    undo_manager.undo();
    EXPECT_EQ(records(5), before);
    // Had the unnamed edit opened a step of its own, the single undo would have left the pitch
    // change still to undo.
    EXPECT_FALSE(undo_manager.canUndo());
}

// One lane is changed, yet resuming announces all six with seven signals each, 42 in a fixed
// order, and replays nothing from the suspension.
TEST_F(LaneManager, ResumingAnnouncesEverythingOnce) {
    manager.set_signals_suspended(true);
    manager.set_lane_source(3, make_stereo_lane_src(), "source");
    EXPECT_EQ(heard, "");

    manager.set_signals_suspended(false);
    std::string expected;
    for (int lane = 0; lane < 6; ++lane)
        for (const auto* name : {"src", "lane", "timbre", "env", "grain", "view", "pitch"})
            expected += name + std::to_string(lane) + " ";
    EXPECT_EQ(heard, expected);
}

// With lock_timbres, source, colour, timbre and pitch outlast the load and the envelope falls back
// to the default; with lock_envs it is the reverse. The edits are made with the locks already set,
// so a value that outlasts the load also shows that its lock let the edit through.
TEST_F(LaneManager, LocksHoldAcrossALoadButNotAgainstEdits) {
    const auto empty = save();
    for (const bool lock_timbres : {true, false}) {
        manager.lock_timbres = lock_timbres;
        manager.lock_envs = !lock_timbres;
        manager.set_lane_source(1, make_stereo_lane_src(), "source");
        manager.exchange_clr(1, juce::Colours::red, "colour");
        manager.exchange_timbre_params(1, {1, 1, 0, 0}, "timbre");
        manager.set_ref_pitch(1, 330);

        load(empty);
        EXPECT_EQ(manager.get_lane_src(1).has_samples(), lock_timbres);
        EXPECT_EQ(manager.get_lane_clr(1) == juce::Colours::red, lock_timbres);
        EXPECT_EQ(manager.get_timbre_params(1).straighten == 1, lock_timbres);
        EXPECT_EQ(manager.get_ref_pitch(1) == 330, lock_timbres);
        EXPECT_EQ(manager.get_env(1).is_default(), lock_timbres);
    }
}

TEST_F(LaneManager, SurvivesADamagedTree) {
    manager.set_ref_pitch(4, 330);
    const auto damaged = read_tree(save());
    // Stored as saved, so that only the refused node can mark it unsaved.
    damaged.getChildWithName(ids::PARTS).setProperty(ids::DIRTY, false, nullptr);
    // Two well-formed records beside the bad properties: were the node applied piece by piece,
    // lanes 1 and 2 would change and differ from kept.
    put_lane_record(damaged, ids::TARVO_LANE_REF_PITCHES, 1, RefPitch(550));
    put_lane_record(damaged, ids::TARVO_LANE_SOURCES, 2, make_stereo_lane_src());
    lanes_node(damaged).setProperty("foo", 1, nullptr).setProperty("TARVO_LANE_REF_PITCHES_4", 0, nullptr);
    EXPECT_FALSE(manager.read_tree(lanes_node(damaged)));

    // Not one of its records is applied: every lane keeps what it had, and the state is not what was saved.
    manager.set_lane_source(0, make_stereo_lane_src(20), "source");
    // Lanes 0 and 3 now differ from the saved tree, so a load that reset lanes before refusing the
    // node would be noticed too.
    manager.exchange_clr(3, juce::Colours::red, "colour");
    juce::StringArray kept;
    for (int lane = 0; lane < NUM_LANES; ++lane)
        kept.add(records(lane));
    state.apply_state(damaged, "load");
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_TRUE(records(lane) == kept[lane]) << "lane " << lane << " has changed";
    EXPECT_EQ(manager.get_ref_pitch(4), 330);
    EXPECT_TRUE(state.is_dirty());
    EXPECT_THAT(tail.take_lines(),
                Contains(HasSubstr("Loaded without the loaded lanes (their node holds the unknown property 'foo')")));
    state.apply_state(read_tree(save()), "load");
    EXPECT_THAT(tail.take_lines(), Not(Contains(HasSubstr("Loaded without"))));
    manager.set_ref_pitch(4, 660);
    EXPECT_EQ(manager.get_ref_pitch(4), 660);

    heard.clear();
    // Written straight into the live tree, past the manager's setters. Six lanes have the indices
    // 0 to 5, so 6 and -1 miss on either side.
    for (const auto* name : {"TARVO_LANE_ENVS_6", "TARVO_LANE_SOURCES_-1", "foo"}) {
        manager.get_tree().setProperty(name, new_aggregate(), nullptr);
        EXPECT_THAT(tail.take_lines(), Contains(HasSubstr("invalid property '" + std::string(name) + "'")));
    }
    EXPECT_EQ(heard, "");
}

/// Lane 0 has samples, and embedding is off.
struct LaneStorage : LaneManager {
    LaneStorage() {
        manager.set_embed_samples(false);
        manager.set_lane_source(0, source, "source");
    }

    // Makes a real save on each call, which may write the samples to their file. False means that
    // the saved state holds no samples, or others than source has.
    bool saves_samples() { return same_bits(stored_lane_src(read_tree(save()), 0).samples, source.samples); }

    // True whether the samples travel inside the state or by way of a file; paired with a false
    // saves_samples() it shows that they came from the file. As it saves again, it can also bring
    // back a deleted file.
    bool reaches_new_instance() {
        LaneRig other;
        other.resolver->clear_search_folders();
        other.load(save());
        return same_bits(other.manager.get_lane_src(0).samples, source.samples);
    }

    // Has to be declared before file, whose initializer reads its description. The path is then
    // fixed, even if a test changes source.desc later.
    LaneSrc source = make_stereo_lane_src();
    const juce::File file = source.desc.get_file_in_dir(user_lane_sources_dir());
};

// A pending redo, a cleared dirty flag and an empty signal string are set up first, because an
// ordinary edit would disturb them. The save has to leave all three as they are.
TEST_F(LaneStorage, ASaveMovesTheSamplesToAFileWithoutBeingAnEdit) {
    manager.set_ref_pitch(0, 330);
    undo_manager.undo();
    state.set_dirty(false);
    heard.clear();

    EXPECT_FALSE(saves_samples());
    EXPECT_THAT(
        tail.take_lines(),
        IsSupersetOf(Texts{"Resolver: stored lane source for " + source.desc.uuid.toStdString(), "ignored lidx 0"}));
    EXPECT_TRUE(reaches_new_instance());
    EXPECT_FALSE(state.is_dirty());
    EXPECT_TRUE(undo_manager.canRedo());
    EXPECT_EQ(heard, "");

    // The samples are still in memory, so the save inside reaches_new_instance() writes the
    // missing file anew.
    ASSERT_TRUE(file.deleteFile());
    EXPECT_TRUE(reaches_new_instance());
    EXPECT_TRUE(file.existsAsFile());
}

TEST_F(LaneStorage, TheEmbedSwitchIsAnUndoStep) {
    save();
    manager.set_embed_samples(true);
    EXPECT_EQ(undo_manager.getUndoDescription(), "Add sample data to patch");
    EXPECT_TRUE(saves_samples());

    // The undo takes the samples out of the stored record but leaves the switch on, and the
    // manager still gives the lane with its samples.
    undo_manager.undo();
    EXPECT_TRUE(manager.get_embed_samples());
    EXPECT_FALSE(record_from_var<LaneSrc>(manager.get_tree()["TARVO_LANE_SOURCES_0"]).has_samples());
    EXPECT_TRUE(manager.get_lane_src(0).has_samples());
}

TEST_F(LaneStorage, SamplesStayInTheStateWhileTheirFileHoldsAnythingElse) {
    const std::function<void(LaneSrc&)> changes[] = {
        [](LaneSrc& other) { other.samples.right.set(7, 0); },
        [](LaneSrc& other) { other.org_act.values.set(1, 0); },
        [](LaneSrc& other) { other.desc.origin_sample_rate = 8000; },
        [](LaneSrc& other) { other.desc.uuid = juce::Uuid().toString(); },
        [](LaneSrc& other) { other.samples.left.clear(); },
    };
    int age_days = 0;
    // Two writes can fall within one tick of a file system's clock. Dating each file one day
    // further back than the last gives the loop's ten replacements ten different modification
    // times.
    const auto replace_file = [&](const LaneSrc& content) {
        ASSERT_TRUE(content.save_to_file(file));
        file.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::days(++age_days));
    };
    for (const auto& change : changes) {
        // Starting from a matching file shows that the samples do leave the state, so that the
        // second result is due to the change alone.
        replace_file(source);
        EXPECT_FALSE(saves_samples());
        auto other = source;
        change(other);
        replace_file(other);
        EXPECT_TRUE(saves_samples()) << age_days;
    }

    ASSERT_TRUE(file.replaceWithText("junk"));
    tail.take_lines();
    EXPECT_TRUE(saves_samples());
    EXPECT_THAT(tail.take_lines(), Contains(HasSubstr("could not store lane source")));
    EXPECT_EQ(file.loadFileAsString(), "junk");
}

TEST_F(LaneStorage, AFileIsComparedAgainWithOtherSamplesOfTheSameIdentifier) {
    save();
    // The file of the first save now has the right identifier but one differing sample, so the
    // identifier alone must not count as a match.
    source.samples.left.set(0, 1);
    manager.set_lane_source(0, source, "source");
    EXPECT_TRUE(saves_samples());
}

TEST_F(LaneStorage, SamplesStayInTheStateWithoutAProperIdentifier) {
    // The second would climb out of the folder if used in a path. The third has the 32 hex digits
    // of a juce::Uuid string, but in capitals, where JUCE writes small letters.
    for (const auto* uuid : {"", "../odd", "0123456789ABCDEF0123456789ABCDEF"}) {
        source.desc.uuid = uuid;
        manager.set_lane_source(0, source, "source");
        EXPECT_TRUE(saves_samples()) << uuid;
    }
    EXPECT_EQ(user_lane_sources_dir().getNumberOfChildFiles(juce::File::findFiles), 0);
}

// While the search folder exists, the samples go there and not to the user's folder. Once it is
// deleted, a save turns to the user's folder, where an instance without search folders finds them.
TEST_F(LaneStorage, TheUsersFolderStandsInForADeletedStorageFolder) {
    const auto folder = dir.getChildFile("storage");
    folder.createDirectory();
    resolver->clear_search_folders();
    resolver->add_search_folder(folder, true);
    EXPECT_FALSE(saves_samples());
    EXPECT_FALSE(file.exists());

    ASSERT_TRUE(folder.deleteRecursively());
    EXPECT_FALSE(saves_samples());
    EXPECT_TRUE(reaches_new_instance());
}

TEST_F(LaneStorage, AnUnresolvedLaneKeepsItsIdentifierAndIsFoundByALaterLoad) {
    const auto bytes = save();
    // From no file at all, over an unreadable one, to readable files with other contents. Each
    // returns whether it succeeded, so a failed set-up is not taken for a lost file.
    const std::function<bool()> ways_to_lose_the_file[] = {
        [&] { return file.deleteFile(); },
        [&] { return file.replaceWithText("junk"); },
        [&] { return make_lane_src_with_desc(source)->save_to_file(file); },
        [&] { return make_stereo_lane_src().save_to_file(file); },
    };
    for (const auto& lose_file : ways_to_lose_the_file) {
        ASSERT_TRUE(lose_file());
        LaneRig other;
        other.manager.set_embed_samples(false);
        other.load(bytes);
        EXPECT_TRUE(other.manager.has_unresolved_lane());
        // Saving an unresolved lane has to keep its identifier, or no later load could find the
        // file by it.
        EXPECT_EQ(stored_lane_src(read_tree(other.save()), 0).desc.uuid, source.desc.uuid);

        // Connected after the failed load, so it counts the updates of the second one alone.
        int num_updates = 0;
        other.manager._on_grain_src_needs_update.connect(this, [&](int) { ++num_updates; });
        ASSERT_TRUE(source.save_to_file(file));
        other.load(bytes);
        EXPECT_FALSE(other.manager.has_unresolved_lane());
        EXPECT_EQ(num_updates, 1);
    }
}

} // namespace
} // namespace zent
