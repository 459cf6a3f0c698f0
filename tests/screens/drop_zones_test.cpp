/*
 * Drags files, whole patches and single lanes onto the editor's drop zones, and checks the text
 * shown, the lanes changed and the undo step made. Changes are found by comparing snapshots of the
 * state, so a test sees what was applied and not just that a zone reacted. A recording takes a
 * longer way: dropping it opens a modal window, a thread decomposes the audio, and the result
 * becomes an undo step of its own. The last tests wait for that by pumping messages, or break it
 * off and check that nothing of it is applied.
 */
#include "patches/drag_payloads.h"
#include "screens/dialogs/nmf_decomposer_window.h"
#include "support/audio_files.h"
#include "support/recordings.h"
#include "support/screens/browser_rig.h"
#include "uikit/layout/file_drop_layout.h"
#include "vocabulary/settings_keys.h"
#include "widgets/displays/mini_act_widget.h"
#include "widgets/displays/timbre_dot.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using testing::HasSubstr;
using Zone = FileDropLayout<H_Layout>;

struct DropZones : testing::Test, BrowserRig {
    // The lanes are filled before the editor opens. The patch is written earlier still, by its
    // member initializer, so it is there for the side bar to list as row 0.
    DropZones() {
        write_audio_file(audio, {make_sine(440, 8000, 44100)}, 44100);
        fill_lanes(1);
        open();
    }

    /// For each lane: "t" if its source has changed since `before`, "e" if its envelope has, "b" for both.
    std::string changes_since(const juce::ValueTree& before) {
        const auto now = lanes_node(snapshot());
        std::string changes;
        for (int lane = 0; lane < NUM_LANES; ++lane) {
            const auto changed = [&](const auto& key) {
                return now[lane_property(key, lane)] != lanes_node(before)[lane_property(key, lane)];
            };
            // A changed source counts 1 and a changed envelope 2, which picks the letter: an
            // envelope alone gives index 2, "e", and both give 3, "b". With one letter per lane, a
            // new source in lane 4 alone reads "----t-".
            changes += "-teb"[changed(ids::TARVO_LANE_SOURCES) + 2 * changed(ids::TARVO_LANE_ENVS)];
        }
        return changes;
    }

    // Needs a drag that has already begun. It returns once the container reports no active drag,
    // so the next one does not overlap it.
    void drop_item(juce::Component& target) {
        window().move_to(target);
        window().release();
        EXPECT_TRUE(pump_until([&] { return !find<juce::DragAndDropContainer>("ogl_master").isDragAndDropActive(); }));
    }

    // Null when nothing is modal or when the modal component is of another type, so it also tells
    // whether the window has gone.
    static NMFDecomposerWindow* decomposer() {
        return dynamic_cast<NMFDecomposerWindow*>(juce::Component::getCurrentlyModalComponent());
    }

    // The extension is in capitals, and the zones for audio must take it all the same.
    const juce::File audio = dir.getChildFile("TONE.WAV");
    const juce::File patch = write_patch(user_dir, "OTHER");
};

TEST_F(DropZones, EachTakesWhatItSaysAsOneStep) {
    const auto whole = make_patch_payload(patch);
    // Lane 2 is the source of these payloads, and the rows below drop them on other lanes, since a
    // lane's own zones refuse them.
    const auto lane = [](LaneDrag kind) { return make_lane_payload(kind, 2); };
    const juce::var patch_path = patch.getFullPathName(), audio_path = audio.getFullPathName();
    const struct {
        const char* zone;
        juce::var dragged; ///< A path stands for a file from outside.
        const char *text, *changes, *step;
    } drops[] = {
        {"wd_layout", patch_path, "DROP TO EXCHANGE ALL TIMBRES AND ENVELOPES", "bbbbbb",
         "Exchange timbres and envelopes from patch."},
        {"wd_layout", whole, "DROP TO EXCHANGE ALL TIMBRES AND ENVELOPES", "bbbbbb",
         "Exchange timbres and envelopes from patch."},
        {"timbres", patch_path, "DROP PATCH - EXCHANGE ALL TIMBRES", "tttttt", "Exchange timbres from patch."},
        {"timbres", whole, "DROP TO EXCHANGE ALL TIMBRES", "tttttt", "Exchange timbres from patch."},
        {"envelopes", patch_path, "DROP PATCH - EXCHANGE ALL ENVS", "eeeeee", "Exchange envelopes from patch."},
        {"envelopes", whole, "DROP TO EXCHANGE ALL ENVELOPES", "eeeeee", "Exchange envelopes from patch."},
        {"timbre_drop_4", lane(LaneDrag::timbre), "DROP TIMBRE", "----t-", "Exchange timbre for lane 4"},
        {"timbre_drop_4", lane(LaneDrag::timbre_and_env), "DROP", "----b-", "exchange layer by drag and drop"},
        {"timbre_drop_3", audio_path, "DROP AUDIO", "---b--", "Set lane source from audio file."},
        {"env_drop_1", lane(LaneDrag::env), "DROP ENV", "-e----", "exchange activation by drag and drop"},
        {"env_drop_1", lane(LaneDrag::timbre_and_env), "LAYER", "-b----", "exchange layer by drag and drop"},
        {"env_drop_0", audio_path, "DROP AUDIO", "b-----", "Set lane source from audio file."},
        {"patch_layout", patch_path, "DROP TO LOAD PATCH", "bbbbbb", "switch sound"},
        {"patch_layout", whole, "DROP TO LOAD PATCH", "bbbbbb", "switch sound"},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(testing::Message() << drop.zone << ": " << drop.text);
        auto& zone = find<Zone>(drop.zone);
        const auto before = snapshot();
        const bool is_file = drop.dragged == patch_path || drop.dragged == audio_path;
        // Two files are dropped together, and the first decides: a patch followed by audio must
        // still give the patch's text and step.
        const juce::StringArray paths{drop.dragged.toString(), audio.getFullPathName()};
        if (is_file) {
            window().hover_files(zone, paths);
        } else {
            window().start_item_drag(find("version"), drop.dragged);
            window().move_to(zone);
        }
        EXPECT_TRUE(zone.is_active());
        EXPECT_EQ(zone.get_shown_text(), drop.text);

        is_file ? window().drop_files(zone, paths) : drop_item(zone);
        EXPECT_EQ(changes_since(before), drop.changes);
        EXPECT_EQ(undo_manager.getUndoDescription(), drop.step);
        // The current patch file changes only when a patch from the side bar lands on
        // "patch_layout". The same patch dropped as an outside file changes all lanes but does not
        // become the current file.
        EXPECT_EQ(state.patch_file == patch, !is_file && zone.id == "patch_layout");
        // Taking back one step must restore all six lanes, which also gives the next row the same
        // start.
        click("undo");
        EXPECT_EQ(changes_since(before), "------");
    }
}

TEST_F(DropZones, TheyRefuseWhatIsNotTheirs) {
    const auto capitals = dir.getChildFile("LOUD.TARVO");
    patch.copyFileTo(capitals);
    // The list has a plain folder, an extension in capitals, a file that does not exist, and files
    // meant for other zones. The audio file added behind each one must not make up for a wrong
    // first path.
    const std::pair<const char*, juce::File> files[] = {
        {"wd_layout", dir},      {"wd_layout", capitals},   {"wd_layout", dir.getChildFile("gone.wav")},
        {"patch_layout", audio}, {"sidebar_layout", patch}, {"timbres", audio},
        {"env_drop_0", patch},   {"main_rows", dir},
    };
    for (const auto& [zone, file] : files)
        EXPECT_FALSE(find<juce::FileDragAndDropTarget>(zone).isInterestedInFileDrag(
            {file.getFullPathName(), audio.getFullPathName()}))
            << zone;

    // The first two rows drop lane 2 on itself, the next two bring the wrong half of a lane, and
    // the last offers a single lane to the zone for whole patches.
    const std::pair<const char*, LaneDrag> items[] = {
        {"timbre_drop_2", LaneDrag::timbre}, {"env_drop_2", LaneDrag::env},           {"timbre_drop_1", LaneDrag::env},
        {"env_drop_1", LaneDrag::timbre},    {"wd_layout", LaneDrag::timbre_and_env},
    };
    for (const auto& [zone, kind] : items)
        EXPECT_FALSE(find<Zone>(zone).isInterestedInDragSource({make_lane_payload(kind, 2), nullptr, {}})) << zone;
}

TEST_F(DropZones, APatchAndOneOfItsLanesAreDraggedFromTheSideBar) {
    const auto before = snapshot();
    window().click(row(0));
    // Pressing on a lane's dot inside the row drags that lane and not the patch. It carries both
    // halves, so the timbre zone of lane 1 lights up while the pointer is over the envelope zone.
    window().press(find("t5", &row(0)));
    window().move_to(find("env_drop_1"));
    EXPECT_TRUE(find<Zone>("timbre_drop_1").is_active());
    drop_item(find("env_drop_1"));
    EXPECT_EQ(changes_since(before), "-b----");

    window().press({row(0), {5, 5}});
    // Moves far enough from the press for a drag of the whole row to begin.
    window().move_by({20, 0});
    drop_item(find("patch_layout"));
    EXPECT_EQ(state.patch_file, patch);
}

TEST_F(DropZones, APackIsRegisteredOnce) {
    const auto pack = make_pack("Strings");
    write_patch(pack, "Viola");
    const juce::StringArray paths(pack.getFullPathName());
    window().drop_files(find("wd_layout"), paths);
    EXPECT_EQ(listed(), "OTHER,VIOLA");
    // The folder has just been registered, so the same path is no longer of interest.
    EXPECT_FALSE(find<juce::FileDragAndDropTarget>("main_rows").isInterestedInFileDrag(paths));
}

using DropZonesThreads = DropZones;

TEST_F(DropZonesThreads, ARecordingIsDecomposedBehindItsWindowAndCanBeUndone) {
    const auto before = snapshot();
    // Reads what the widgets of lane 4 display, so that undo and redo are seen to refresh the
    // screen as well as the state.
    const auto looks = [&] {
        return std::pair(find<TimbreDot>("timbre_4").get_colour(),
                         find<MiniActWidget>("env_4").get_env_summary().max_mean);
    };
    const auto old_looks = looks();

    find<Zone>("wd_layout").filesDropped({recording_file("elec_bell").getFullPathName()}, 0, 0);
    auto* dialog = decomposer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getY(), editor().getScreenY());
    // Escape must not break off the work: the progress still passes 0.9 and all lanes change.
    dialog->getPeer()->handleKeyPress(juce::KeyPress::escapeKey, 0);
    // Waits for the window to be hidden, not deleted, because its progress is read next.
    ASSERT_TRUE(pump_until([&] { return !dialog->isVisible(); }));
    EXPECT_GT(dialog->get_shown_progress(), 0.9);
    EXPECT_EQ(changes_since(before), "bbbbbb");
    const auto new_looks = looks();
    EXPECT_NE(new_looks, old_looks);

    // The new sources have to be ready before the note is rendered. It starts at sample 5000,
    // which leaves 15000 samples to sound in.
    ASSERT_TRUE(pump_until([&] { return model.count_lane_jobs() == 0; }));
    pump_messages();
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 69, 0.8f), 5000);
    EXPECT_GT(render(20000, note).getMagnitude(0, 20000), 1e-4f);

    click("undo");
    EXPECT_THAT(logged().toStdString(), HasSubstr("undo: load nmf"));
    EXPECT_EQ(changes_since(before), "------");
    EXPECT_EQ(looks(), old_looks);
    click("redo");
    EXPECT_EQ(looks(), new_looks);
}

TEST_F(DropZonesThreads, ARecordingDecomposedOnTheInitPatchIsUnsavedAndSoIsItsUndo) {
    processor.settings->setValue(INIT_PATCH, patch.getFullPathName());
    // This zone loads the initial patch first and decomposes on top of it, which makes two steps.
    // One undo therefore leads back to "switch sound", with the state still unsaved.
    find<Zone>("sidebar_layout").filesDropped({audio.getFullPathName()}, 0, 0);
    ASSERT_NE(decomposer(), nullptr);
    ASSERT_TRUE(pump_until([&] { return decomposer() == nullptr; }));
    EXPECT_EQ(undo_manager.getUndoDescription(), "load nmf");
    EXPECT_TRUE(state.is_dirty());

    click("undo");
    EXPECT_EQ(undo_manager.getUndoDescription(), "switch sound");
    EXPECT_TRUE(state.is_dirty());
}

TEST_F(DropZonesThreads, CancellingOrClosingAppliesNothingButTheInitPatch) {
    processor.settings->setValue(INIT_PATCH, patch.getFullPathName());
    const juce::StringArray paths(audio.getFullPathName());
    find<Zone>("sidebar_layout").filesDropped(paths, 0, 0);
    EXPECT_EQ(state.get_patch_name(), "OTHER");
    // Taken after the initial patch is loaded, so the last check covers the decompositions alone.
    const auto before = snapshot();

    ASSERT_NE(decomposer(), nullptr);
    for (auto* child : decomposer()->getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && button->getButtonText() == "CANCEL")
            button->onClick();
    ASSERT_TRUE(pump_until([&] { return decomposer() == nullptr; }));

    find<Zone>("wd_layout").filesDropped(paths, 0, 0);
    close();
    const juce::String aborted = "Decomposer thread was aborted.";
    // The first drop was cancelled and the second cut off by closing the editor, so the line must
    // occur twice. With a single occurrence both searches give the same index.
    EXPECT_TRUE(pump_until([&] { return logged().indexOf(aborted) != logged().lastIndexOf(aborted); }));
    EXPECT_EQ(changes_since(before), "------");
}

} // namespace
} // namespace zent
