/*
 * Exercises saving, loading and undo on a small plugin state made of two parameters and two
 * recording parts. Edits go through the undo manager, a save turns the state into bytes or a patch
 * file, and a load feeds these back, often into a second instance, where values, call order,
 * unsaved mark and undo steps are compared. Loads from another thread and some announcements wait
 * for messages, so many tests pump these before they check. The last test stands apart and covers
 * the renewal of object ids in nested trees.
 */
#include "core/tree_helpers.h"
#include "state/state_bytes.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "support/messages.h"
#include "support/state/state_rig.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <thread>

namespace zent {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down what it is told.
struct TestPart : TheState::Part {
    // The size of 1 doubles as the default: a load that brings this part without a size is
    // expected to return it to 1.
    explicit TestPart(const juce::Identifier& type) : TheState::Part(type), tree(type, {{"size", 1}}) {}

    void on_state_child_added(juce::ValueTree&, juce::ValueTree&) override { calls.push_back("added"); }
    void on_state_child_removed(juce::ValueTree&, juce::ValueTree&, int) override { calls.push_back("removed"); }
    void on_state_child_order_changed(juce::ValueTree&, int, int) override { calls.push_back("moved"); }
    void on_state_property_changed(juce::ValueTree&, const juce::Identifier&) override { calls.push_back("property"); }
    void on_load_begin() override { calls.push_back("begin"); }
    void complete_load() override { calls.push_back("complete"); }
    void on_load_end() override { calls.push_back("end"); }
    // Lets a test change the tree at the last moment before it is written.
    void before_save() override { on_save(); }
    bool accepts_property(juce::ValueTree&, const juce::Identifier&) override { return accepts_properties; }
    juce::ValueTree get_tree() override { return tree; }
    bool read_tree(juce::ValueTree) override { return accepts_children; }
    // Hands the list over and leaves it empty, so one load reports it and the next finds nothing.
    juce::StringArray take_left_out() override { return std::exchange(left_out, {}); }

    juce::ValueTree tree;
    juce::StringArray left_out;
    std::vector<std::string> calls;
    std::function<void()> on_save = [] {};
    bool accepts_properties = true;
    bool accepts_children = true;
};

StateRig::Layout two_parameters() {
    juce::NormalisableRange<float> skewed(25.0f, 25000.0f);
    // The skew puts 1000 at the middle of the range, so conversion to and from 0..1 is not linear.
    // Cutoff is therefore compared with a tolerance, while the linear level is compared exactly.
    skewed.setSkewForCentre(1000.0f);
    return {std::make_unique<juce::AudioParameterFloat>("cutoff", "Cutoff", skewed, 25000.0f),
            std::make_unique<juce::AudioParameterFloat>("level", "Level", 1.0f, 9.0f, 5.0f)};
}

juce::ValueTree state_with(std::initializer_list<juce::ValueTree> children) {
    juce::ValueTree state("Tarvo_Plugin", {}, children);
    // Adds an empty PARTS only if the children bring none. A state without that node is refused as
    // an invalid format.
    state.getOrCreateChildWithName(ids::PARTS, nullptr);
    return state;
}

// Gives the binary form, as opposed to XML.
juce::MemoryBlock bytes_of(const juce::ValueTree& state) {
    return state_to_bytes(state, false);
}

struct Instance : StateRig, Receiver {
    Instance() : StateRig(two_parameters()) {
        // The order of these calls matters to tests that read the first child of PARTS. The state
        // gets bare pointers, and the parts, being members, are destroyed before the base class
        // StateRig.
        state.add_part(&first);
        state.add_part(&second);
        user_message._on_message.connect(this, [this](UserMessage::Msg message) { shown = message; });
    }

    juce::AudioParameterFloat& param(const juce::String& id) {
        return dynamic_cast<juce::AudioParameterFloat&>(*parameter_state.getParameter(id));
    }

    /// One undo step that touches a part's property, its children, a parameter and the name.
    void edit(int size) {
        // All that follows belongs to this step. The patch name is set with false, since true
        // would begin a "change patchname" step of its own.
        undo_manager.begin_transaction("edit");
        first.tree.setProperty("size", size, &undo_manager);
        first.tree.appendChild({"ITEM", {{"number", size}}}, &undo_manager);
        // Gives each size its own cutoff, for example 777.7 for 7 and 333.3 for 3.
        param("cutoff") = 111.1f * static_cast<float>(size);
        state.set_patch_name("Size " + juce::String(size), false);
    }

    // The snapshot without its unsaved mark and file name, since two instances can hold the same
    // sound and still differ in these. A ValueTree is a handle to shared data, so removing them
    // from the child changes the returned tree.
    juce::ValueTree sound() {
        const auto tree = parameter_state.snapshot();
        tree.getChildWithName(ids::PARTS).removeProperty(ids::DIRTY, nullptr);
        tree.getChildWithName(ids::PARTS).removeProperty(ids::PATCH_FILENAME, nullptr);
        return tree;
    }

    TestPart first{"FIRST"};
    TestPart second{"SECOND"};
    UserMessage::Msg shown;
};

// The home comes before the instance among the bases, so it exists when the instance is built and
// is removed after it. The patch lies in a folder that does not exist yet, which a save has to
// create.
struct State : testing::Test, FreshHome, Instance {
    const juce::File patch = dir.getChildFile("new folder/Warm Pad.tarvo");
};
using StateThreads = State;

TEST_F(State, ListenersHearOnlyTheirScopeAndAreForgottenWhenTheyDie) {
    // Has the same type as the first part but a tree of its own, so what it hears comes from
    // listening to the FIRST scope. After the reset, any further call to it would reach a
    // destroyed object.
    auto stranger = std::make_unique<TestPart>("FIRST");
    state.add_listener(stranger.get());
    first.tree.setProperty("size", 2, nullptr);
    EXPECT_THAT(stranger->calls, ElementsAre("property"));
    stranger.reset();

    juce::ValueTree item("ITEM");
    first.tree.appendChild(item, nullptr);
    // A property two levels down is not passed on, but children changing at that depth are. After
    // "property" for size, the calls are "added" for ITEM, A and B, then "moved" and "removed".
    item.setProperty("too_deep_to_be_forwarded", 1, nullptr);
    item.appendChild(juce::ValueTree("A"), nullptr);
    item.appendChild(juce::ValueTree("B"), nullptr);
    item.moveChild(0, 1, nullptr);
    item.removeChild(0, nullptr);
    EXPECT_THAT(first.calls, ElementsAre("property", "added", "added", "added", "moved", "removed"));
    EXPECT_THAT(second.calls, IsEmpty());
}

TEST_F(State, EditsUndoAndRedoAllLeaveUnsavedChanges) {
    std::vector<bool> announced;
    state._on_unsaved_state_change.connect(this, [&](bool dirty) { announced.push_back(dirty); });
    EXPECT_FALSE(state.is_dirty());

    // The edit touches several things but announces one change to true, since just the changes of
    // the mark are reported. The save then gives false, the undo true, the direct call false and
    // the redo true.
    edit(2);
    ASSERT_TRUE(state.save_patch(patch));
    undo_manager.undo();
    state.set_dirty(false);
    undo_manager.redo();
    EXPECT_THAT(announced, ElementsAre(true, false, true, false, true));
}

TEST_F(State, PatchNamesAreCleanedAndAnUnchangedOneMakesNoStep) {
    // A blank name falls back to PRESET, which the state already has, so there is nothing to undo.
    EXPECT_EQ(state.set_patch_name("   ", true), "PRESET");
    EXPECT_FALSE(undo_manager.canUndo());

    int renames = 0;
    state._on_patch_name_change.connect(this, [&] { ++renames; });
    // The colon, the question mark and the outer spaces go, and the inner space stays.
    EXPECT_EQ(state.set_patch_name(" What: now? ", true), "What now");
    EXPECT_EQ(state.get_patch_name(), "What now");
    EXPECT_EQ(undo_manager.getUndoDescription(), "change patchname");
    EXPECT_EQ(renames, 1);
}

TEST_F(State, RoundTripsInBothFormsAsOneUndoStep) {
    edit(7);
    for (const bool as_xml : {false, true}) {
        // Nine bytes are in the block beforehand, which write_state has to replace rather than
        // append to.
        juce::MemoryBlock bytes("left over", 9);
        state.write_state(bytes, as_xml);

        Instance other;
        // Gives the target another sound and a patch file, so the load has something to replace,
        // and one undo has a known state to return to.
        other.edit(3);
        other.state.patch_file = patch;
        const auto before = other.sound();
        other.first.calls.clear();
        other.state.read_state(bytes.getData(), static_cast<int>(bytes.getSize()), as_xml);

        EXPECT_TRUE(other.sound().isEquivalentTo(sound())) << other.sound().toXmlString() << sound().toXmlString();
        EXPECT_NEAR(other.param("cutoff"), 777.7f, 0.01f);
        // The old ITEM goes first, then size turns from 3 to 7, and the new ITEM arrives. A part
        // is told of completion once its tree is whole, and the end follows last.
        EXPECT_THAT(other.first.calls, ElementsAre("begin", "removed", "property", "added", "complete", "end"));
        EXPECT_TRUE(other.state.is_dirty()) << "the edit was never saved to a patch";
        EXPECT_EQ(other.state.patch_file, juce::File());

        EXPECT_EQ(other.undo_manager.getUndoDescription(), "switch sound");
        other.undo_manager.undo();
        EXPECT_TRUE(other.sound().isEquivalentTo(before));
        EXPECT_NEAR(other.param("cutoff"), 333.3f, 0.01f);
    }
}

TEST_F(State, EveryStepOfAHistoryUndoesAndRedoesExactly) {
    std::vector<juce::ValueTree> history{sound()};
    // Starts at 2 because size is already 1, so every edit is a real change. The highest cutoff,
    // 59 times 111.1 or about 6555, stays within the range, so no two steps are clamped to the
    // same value.
    for (int size = 2; size < 60; ++size) {
        edit(size);
        history.push_back(sound());
    }

    // The newest entry is the current sound, so the walk back starts one before it. The walk
    // forward skips the oldest for the same reason.
    for (auto step = history.rbegin() + 1; step != history.rend(); ++step) {
        ASSERT_TRUE(undo_manager.undo());
        ASSERT_TRUE(sound().isEquivalentTo(*step));
    }
    for (auto step = history.begin() + 1; step != history.end(); ++step) {
        ASSERT_TRUE(undo_manager.redo());
        ASSERT_TRUE(sound().isEquivalentTo(*step));
    }
}

TEST_F(State, AParameterChangeJoinsTheStepThatMadeItWithoutWaitingForTheTimer) {
    for (const float level : {2.0f, 3.0f}) {
        undo_manager.begin_transaction("level");
        // Nothing flushes or pumps messages between the two steps. Were the values collected
        // later, both would land in the second step and undo would go back beyond 2.0.
        param("level") = level;
    }
    undo_manager.undo();
    EXPECT_EQ(param("level"), 2.0f);
}

TEST_F(State, StoredParameterValuesAreMadeLegal) {
    const auto level = [](const juce::var& value) {
        return juce::ValueTree("PARAM", {{"id", "level"}, {"value", value}});
    };
    // Finite values beyond the range are clamped, so 1e300 becomes 9, but NaN and infinity give
    // the default 5. A node without a value ends at the lower limit 1, and an unknown id leaves
    // level unmentioned, which resets it to 5.
    const std::pair<juce::ValueTree, float> cases[] = {
        {level(3.0), 3.0f},
        {level(1e300), 9.0f},
        {level(std::numeric_limits<double>::quiet_NaN()), 5.0f},
        {level(-std::numeric_limits<double>::infinity()), 5.0f},
        {{"PARAM", {{"id", "level"}}}, 1.0f},
        {{"PARAM", {{"id", "unknown"}, {"value", 3.0}}}, 5.0f},
    };
    for (const auto& [node, expected] : cases) {
        // No case expects 7, so a load that leaves the parameter alone is noticed.
        param("level") = 7.0f;
        load(bytes_of(state_with({node})));
        EXPECT_EQ(param("level"), expected) << node.toXmlString();
        // The stored tree must hold the corrected value too, or the next save would write the
        // illegal one again.
        EXPECT_EQ(static_cast<float>(sound().getChildWithProperty("id", "level")["value"]), expected);
    }
}

TEST_F(State, APartTakesOnlyPropertiesItKnowsAndKeepsThemWhenItIsMissing) {
    edit(4);
    second.tree.setProperty("size", 8, nullptr);
    second.accepts_children = false;
    // FIRST is absent from this state: it keeps its size of 4, loses its ITEM and still hears
    // "complete". SECOND is present without a size, so 8 returns to 1, the foreign property is
    // dropped and the child is refused.
    load(bytes_of(state_with({{"PARTS", {}, {{"SECOND", {{"foreign", 1}}, {juce::ValueTree("ITEM")}}}}})));

    EXPECT_TRUE(first.tree.isEquivalentTo({"FIRST", {{"size", 4}}}));
    EXPECT_TRUE(second.tree.isEquivalentTo({"SECOND", {{"size", 1}}}));
    EXPECT_THAT(first.calls, testing::Contains("complete"));
}

TEST_F(State, WhatPartsLeftOutIsLoggedShownInAnEditorAndLeftUnsaved) {
    LogTail log;
    const auto saved = save();
    for (const bool has_editor : {false, true}) {
        SCOPED_TRACE(has_editor);
        editor_open = has_editor;
        first.left_out = {"the unknown effect \"FLANGER\""};
        second.left_out = {"the unknown source \"THEREMIN\"", "the unknown source \"OCARINA\""};
        // Cleared in each round, so a message from the round before can't be taken for a new one.
        shown = {};
        load(saved);
        pump_messages();

        const auto lines = log.take_lines();
        for (const auto* entry : {"effect \"FLANGER\"", "source \"THEREMIN\"", "source \"OCARINA\""})
            EXPECT_THAT(lines,
                        testing::Contains(testing::HasSubstr("Loaded without the unknown " + std::string(entry))));
        EXPECT_EQ(shown.text, has_editor ? "Loaded without the unknown effect \"FLANGER\", the unknown source "
                                           "\"THEREMIN\", the unknown source \"OCARINA\""
                                         : "");
        EXPECT_TRUE(state.is_dirty());
    }

    // A damaged state may hold any number.
    for (int i = 0; i < 10; ++i)
        first.left_out.add("the unknown effect \"" + juce::String(i) + "\"");
    // Ten different entries: the message names 0 to 7 and counts the other two. The log takes a
    // line for each of those eight and a ninth for "8" and "9" together.
    load(saved);
    pump_messages();
    EXPECT_TRUE(shown.text.endsWith(", the unknown effect \"7\", 2 more")) << shown.text;
    // The log names every kind, the last ones in one line.
    const auto lines = log.take_lines();
    EXPECT_EQ(std::ranges::count_if(lines, [](const auto& line) { return line.find("Loaded without") != line.npos; }),
              9);
    EXPECT_THAT(lines, testing::Contains(
                           testing::HasSubstr("Loaded without the unknown effect \"8\", the unknown effect \"9\"")));

    // Many of one kind hide no other.
    for (int i = 0; i < 20; ++i)
        first.left_out.add("the unknown effect \"FLANGER\"");
    // Twenty equal entries count as one kind, so both kinds fit into the message and the log gets
    // two lines.
    second.left_out = {"the unknown source \"THEREMIN\""};
    load(saved);
    pump_messages();
    EXPECT_EQ(shown.text, "Loaded without the unknown effect \"FLANGER\", the unknown source \"THEREMIN\"");
    EXPECT_EQ(std::ranges::count_if(log.take_lines(),
                                    [](const auto& line) { return line.find("Loaded without") != line.npos; }),
              2);

    // The parts handed over their lists in the load before, so this one is complete and leaves no
    // unsaved mark.
    load(saved);
    pump_messages();
    EXPECT_FALSE(state.is_dirty());
}

TEST_F(State, ARefusedPropertyLeavesTheStateUnsaved) {
    const auto bytes = save();
    edit(4);
    first.accepts_properties = false;
    load(bytes);
    pump_messages();
    // The saved size was 1 but the part refused it. The sound now differs from what was loaded,
    // which is why it counts as unsaved.
    EXPECT_EQ(static_cast<int>(first.tree["size"]), 4);
    EXPECT_TRUE(state.is_dirty());
}

TEST_F(State, EveryChangeAfterALoadIsUnsavedHoweverSoonItComes) {
    load(save());
    pump_messages();
    EXPECT_FALSE(state.is_dirty());

    // Each comes before the messages that the load left behind have run.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a step of its own", [&] { edit(3); }},
        {"an undo", [&] { undo_manager.undo(); }},
        {"a change that joins the load's step", [&] { first.tree.setProperty("size", 5, &undo_manager); }},
        {"a change outside the history", [&] { first.tree.setProperty("size", 6, nullptr); }},
        {"a host's automation",
         [&] {
             param("cutoff") = 2345.0f;
             parameter_state.flush();
         }},
    };
    for (const auto& [name, change] : changes) {
        edit(2);
        // Moves pending parameter changes into the tree now. Left waiting, they could set the mark
        // after it has been cleared.
        parameter_state.flush();
        // Stored as saved, so that only the change can mark it unsaved.
        state.set_dirty(false);
        load(save());
        ASSERT_FALSE(state.is_dirty()) << name;
        change();
        // What the load queued runs after the change here and must not clear the mark that the
        // change has set.
        pump_messages();
        EXPECT_TRUE(state.is_dirty()) << name;
    }
}

TEST_F(StateThreads, AHostsStateKeepsItsUnsavedMarkButAPatchFileIsSaved) {
    edit(2);
    const auto unsaved = save();
    state.set_dirty(false);
    const auto saved = save();
    // As written by versions that stored the mark that the sound had while it was saved.
    ASSERT_TRUE(patch.getParentDirectory().createDirectory() &&
                patch.replaceWithData(unsaved.getData(), unsaved.getSize()));

    // The thread is joined inside its case, so the load has been handed over before messages are
    // pumped. The patch file holds the bytes of the unsaved state, so a cleared mark there shows
    // that the stored one is ignored.
    const std::tuple<const char*, std::function<void()>, bool> cases[] = {
        {"an unsaved state", [&] { load(unsaved); }, true},
        {"a saved state", [&] { load(saved); }, false},
        {"an unsaved state from another thread", [&] { std::jthread([&] { load(unsaved); }).join(); }, true},
        {"a patch file", [&] { ASSERT_TRUE(state.load_patch(patch, false)); }, false},
    };
    for (const auto& [name, apply, unsaved_after] : cases) {
        // Starts from the opposite mark, so the load itself has to bring about the expected one.
        state.set_dirty(!unsaved_after);
        apply();
        pump_messages();
        EXPECT_EQ(state.is_dirty(), unsaved_after) << name;
        EXPECT_EQ(undo_manager.getUndoDescription(), "switch sound") << name;
    }
}

TEST_F(State, WhatAPartWritesBeforeASaveIsSavedButIsNoEdit) {
    // Written without an undo manager in the middle of the save. The 9 has to be in the bytes, yet
    // the state stays without unsaved changes.
    first.on_save = [this] { first.tree.setProperty("size", 9, nullptr); };
    const auto saved = read_tree(save());
    EXPECT_EQ(static_cast<int>(saved.getChildWithName(ids::PARTS).getChild(0)["size"]), 9);
    EXPECT_FALSE(state.is_dirty());
}

TEST_F(State, JunkIsReportedAndChangesNothing) {
    edit(2);
    state.patch_file = patch;
    const auto before = save();
    first.calls.clear();

    // Puts two integers before the text, the second being its length, so the blocks built here
    // differ in their XML alone.
    const auto xml_block = [](const juce::String& text) {
        juce::MemoryOutputStream block;
        block.writeInt(0x21324356);
        block.writeInt(text.length());
        block.writeString(text);
        return block.getMemoryBlock();
    };
    // Nesting 200,000 deep would exhaust the stack of a parser that recurses per element. In the
    // second pattern the quoted value looks like closing tags, so a depth count that ignores
    // quotes would be misled.
    const auto repeated = [](const char* text) { return juce::String::repeatedString(text, 200'000); };
    const struct {
        juce::MemoryBlock bytes;
        bool as_xml;
        // Applies to the cases that name no message. The block with a foreign root element is the
        // one that expects the text without the exclamation mark.
        const char* message = "Can't load - invalid format!";
    } cases[] = {
        {{}, false},
        {{before.getData(), before.getSize() - 1}, false},
        {bytes_of(juce::ValueTree("Tarvo_Plugin")), false},
        {before, true},
        {xml_block("<Other><PARTS/></Other>"), true, "Can't load - invalid format"},
        {xml_block("<Tarvo_Plugin/>"), true},
        {xml_block(repeated("<a>")), true},
        {xml_block(repeated("<a b='/></a>'>")), true},
    };
    for (const auto& junk : cases) {
        // Replaces the shown text, so that the message compared below must come from this very
        // load.
        user_message.post_error("stale");
        state.read_state(junk.bytes.getData(), static_cast<int>(junk.bytes.getSize()), junk.as_xml);
        EXPECT_EQ(shown.text, junk.message);
        EXPECT_EQ(save(), before);
    }
    // Not even "begin" was heard, so junk has to be turned away before the parts are involved.
    EXPECT_THAT(first.calls, IsEmpty());
    EXPECT_EQ(state.patch_file, patch);
    EXPECT_EQ(undo_manager.getUndoDescriptions(), juce::StringArray("edit"));
}

TEST_F(State, APatchIsNamedAfterItsFileAndLoadsBack) {
    juce::File announced;
    state._on_patch_saved.connect(this, [&](juce::File file) { announced = file; });
    edit(2);
    ASSERT_TRUE(state.save_patch(patch));
    // The second save meets an existing file, which it has to overwrite. The first one had to
    // create the folder.
    ASSERT_TRUE(state.save_patch(patch));

    const auto parts = read_tree_file(patch).getChildWithName(ids::PARTS);
    EXPECT_EQ(parts[ids::PATCH_NAME].toString(), "Warm Pad");
    // The path is left out of the file and filled in from the file's actual location when it is
    // loaded.
    EXPECT_FALSE(parts.hasProperty(ids::PATCH_FILENAME));
    EXPECT_EQ(state.get_patch_filename(), patch.getFullPathName());
    EXPECT_EQ(announced, patch);
    EXPECT_EQ(shown.text, "Successfully wrote current state as 'Warm Pad.tarvo'");

    for (const bool keep_file : {false, true}) {
        Instance other;
        other.state.patch_file = dir;
        ASSERT_TRUE(other.state.load_patch(patch, keep_file));
        EXPECT_TRUE(other.sound().isEquivalentTo(sound()));
        // The flag decides whether patch_file follows the load. The file name kept in the state is
        // set either way.
        EXPECT_EQ(other.state.patch_file, keep_file ? patch : dir);
        EXPECT_EQ(other.state.get_patch_filename(), patch.getFullPathName());
        EXPECT_FALSE(other.state.is_dirty());
    }

    load(save());
    EXPECT_EQ(state.get_patch_filename(), "") << "a state from the host belongs to no file";
}

TEST_F(State, FailedPatchLoadsAndSavesChangeNothing) {
    edit(2);
    const auto before = save();
    const auto junk = dir.getChildFile("junk.tarvo");
    ASSERT_TRUE(junk.replaceWithText("not a patch"));

    // Stands for three kinds of failure: a file with other content, a directory, and a patch that
    // has not been written.
    for (const auto& file : {junk, dir, patch})
        EXPECT_FALSE(state.load_patch(file, true));
    EXPECT_EQ(state.patch_file, juce::File());

    // The first path would need a folder where a plain file stands, and the second is itself a
    // directory.
    for (const auto& file : {junk.getChildFile("inside a file.tarvo"), dir}) {
        EXPECT_FALSE(state.save_patch(file));
        EXPECT_EQ(shown.text, "Save failed - no permission to access the file " + file.getFullPathName());
    }
    EXPECT_EQ(junk.loadFileAsString(), "not a patch");
    EXPECT_EQ(save(), before);
}

TEST_F(State, EveryListenerHearsTheEndOfALoadThatThrows) {
    struct DamagedPart : TestPart {
        using TestPart::TestPart;
        bool read_tree(juce::ValueTree) override { throw std::runtime_error("damaged"); }
    } third{"THIRD"};
    state.add_part(&third);

    auto loaded = state_with({});
    loaded.getChildWithName(ids::PARTS).appendChild(juce::ValueTree("THIRD"), nullptr);
    // The exception reaches the caller, but not before all three parts, the throwing one included,
    // have heard the end and the lock count is back at zero.
    EXPECT_THROW(state.apply_state(loaded, "load"), std::runtime_error);

    for (const auto* part : {&first, &second, static_cast<TestPart*>(&third)}) {
        EXPECT_EQ(part->calls.front(), "begin");
        EXPECT_EQ(part->calls.back(), "end");
    }
    EXPECT_EQ(state_lock->count(), 0);
}

TEST_F(StateThreads, ALoadFromAnotherThreadIsPendingUntilAppliedOrReplaced) {
    const auto named = [](const char* name) { return bytes_of(state_with({{"PARTS", {{"PATCH_NAME", name}}}})); };
    const auto load_elsewhere = [&](const char* name) { std::jthread([&] { load(named(name)); }).join(); };

    // Both loads are finished threads by the next line, but neither is applied until messages run.
    // The newer replaces the older, so a save already writes "Newer" and the history gains a
    // single step.
    load_elsewhere("Older");
    load_elsewhere("Newer");
    EXPECT_EQ(state.get_patch_name(), "PRESET");
    EXPECT_EQ(read_tree(save()).getChildWithName(ids::PARTS)[ids::PATCH_NAME].toString(), "Newer");
    pump_messages();
    EXPECT_EQ(state.get_patch_name(), "Newer");
    EXPECT_EQ(undo_manager.getUndoDescriptions(), juce::StringArray("switch sound"));

    load_elsewhere("Overtaken");
    // A load on the test's own thread takes effect at once and discards the pending one, which
    // must not come back when messages run.
    load(named("Direct"));
    pump_messages();
    EXPECT_EQ(state.get_patch_name(), "Direct");

    state.is_validator_host = true;
    // With the validator flag set, the load has to be applied without any messages being pumped.
    load_elsewhere("Validated");
    EXPECT_EQ(state.get_patch_name(), "Validated");
}

TEST_F(State, TheUndoManagerAnnouncesStepsAndChanges) {
    juce::String begun;
    bool changed = false;
    undo_manager._on_new_transaction.connect(this, [&](juce::String name) { begun = name; });
    undo_manager._on_action.connect(this, [&] { changed = true; });
    edit(2);
    pump_messages();
    EXPECT_EQ(begun, "edit");
    EXPECT_TRUE(changed);
}

TEST(ObjectIds, AreRenewedAtEveryLevel) {
    const auto old = new_tree_with_object_id("NODE");
    auto tree = old.createCopy();
    // The root, its child and its grandchild all start with the id of the old node.
    tree.appendChild(old.createCopy(), nullptr);
    tree.getChild(0).appendChild(old.createCopy(), nullptr);

    // Holds the old id from the start, so an insertion fails both for an id that was kept and for
    // one given twice. The walk ends when getChild(0) returns an invalid tree.
    std::set<juce::String> seen{get_object_id(old)};
    for (auto node = renew_object_ids(tree); node.isValid(); node = node.getChild(0)) {
        EXPECT_EQ(get_object_id(node).length(), 32);
        EXPECT_TRUE(seen.insert(get_object_id(node)).second);
    }
}

} // namespace
} // namespace zent
