/*
 * Closes the editor while a menu, a dialog, a slider drag, a second instance or running audio is
 * in its way, and checks that nothing stays open and no callback acts afterwards. Callbacks of
 * menus and dialogs are bound to a Receiver and to the editor's popups, and the end of either
 * silences them. The last test repeats the opening and closing while another thread renders and
 * lane jobs run.
 */
#include "support/lanes/lane_sources.h"
#include "support/screens/editor_rig.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "uikit/sliders/labeled_slider.h"
#include "vocabulary/product.h"

#include <gtest/gtest.h>

#include <thread>

namespace zent {
namespace {

TEST(EditorClosing, AMenuActsOnlyWhileItsOwnerAndTheEditorLive) {
    enum class Then { nothing, owner_dies, editor_closes };

    EditorRig rig;
    // Closing the editor comes last, because the rig does not open it again and the other rounds
    // need it.
    for (const auto then : {Then::nothing, Then::owner_dies, Then::editor_closes}) {
        int calls = 0;
        // Held in an optional so that the owner can be destroyed while its menu is still showing.
        std::optional<Receiver> owner(std::in_place);
        juce::PopupMenu inner, menu;
        inner.addItem("ITEM", [&] { ++calls; });
        menu.addSubMenu("MORE", inner);
        rig.editor().popups.show_menu(menu, juce::PopupMenu::Options().withTargetComponent(rig.find("init")), *owner,
                                      [&](int) { ++calls; });
        choose_from_menu("MORE");

        if (then == Then::owner_dies)
            owner.reset();
        if (then == Then::editor_closes)
            rig.close();
        else
            choose_from_menu("ITEM");
        pump_messages();

        EXPECT_FALSE(is_menu_open());
        // Choosing the item calls two functions, its own action and the menu's result callback, so
        // a live owner gives 2.
        EXPECT_EQ(calls, then == Then::nothing ? 2 : 0);
    }
}

TEST(EditorClosing, DeletesDialogsWithoutApplyingThem) {
    /// Applies itself as it goes, as a colour chooser does.
    struct Dialog {
        ~Dialog() { on_gone(); }
        std::function<void()> on_gone;
    };

    Receiver owner;
    EditorRig rig;
    auto& popups = rig.editor().popups;
    int gone = 0;
    int applied = 0;
    // The owner lives to the end of the test, so it is the closing of the editor that silences
    // this callback.
    auto apply = popups.guard(owner, [&] { ++applied; });
    const auto open_dialog = [&] {
        auto& dialog = popups.keep(std::make_unique<Dialog>());
        dialog.on_gone = [&] {
            ++gone;
            apply();
        };
        return &dialog;
    };

    const auto* first = open_dialog();
    open_dialog();
    popups.close(first);
    // Closing one dialog while the editor lives deletes it and lets its last callback through.
    EXPECT_EQ(std::pair(gone, applied), std::pair(1, 1));

    rig.close();
    apply();
    // The second dialog was deleted with the editor, but neither its callback nor the direct call
    // above was applied.
    EXPECT_EQ(std::pair(gone, applied), std::pair(2, 1));
}

TEST(EditorClosing, EndsAnOpenGesture) {
    Receiver receiver;
    EditorRig rig;
    bool in_gesture = false;
    rig.model.param_registry->get("dirt")->value->_on_gesture_changed.connect(&receiver,
                                                                              [&](bool begun) { in_gesture = begun; });

    rig.click("syn_btn");
    // The button is never released, so the gesture is still open when the editor closes, and the
    // closing has to end it.
    rig.window().press(rig.find<LabeledSlider>("dirt").slider);
    rig.window().move_by({0, -40});
    EXPECT_TRUE(in_gesture);
    rig.close();
    EXPECT_FALSE(in_gesture);
}

TEST(EditorClosing, LeavesTheEditorOfAnotherInstanceAsItWas) {
    EditorRig rig;
    const auto* look = &juce::LookAndFeel::getDefaultLookAndFeel();
    {
        ProcessorRig other(48000.0, 256, make_tarvo_ui);
        const std::unique_ptr<juce::AudioProcessorEditor> editor(other.processor.createEditorIfNeeded());
        other.processor.editorBeingDeleted(editor.get());
    }
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), look);
    rig.click("syn_btn");
    EXPECT_TRUE(rig.find("tab_syn").isShowing());
    EXPECT_EQ(count_pixels(rig.picture(), juce::Colour(ColourRegistry::FALLBACK_ARGB)), 0);

    rig.close();
    // With the last editor gone, the default look must no longer be one of the plugin's own type.
    EXPECT_EQ(dynamic_cast<LookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST(EditorThreads, OpensAndClosesWhileAudioNotesAndLaneJobsRun) {
    EditorRig rig(EditorRig::Closed{});
    std::atomic<bool> is_finite{true};
    std::atomic<bool> has_sounded{false};

    // Declared after the rig and the flags, so it is joined before they are destroyed.
    std::jthread audio([&](const std::stop_token& stop) {
        for (int round = 0; !stop.stop_requested(); ++round) {
            juce::MidiBuffer midi;
            // Channels run from 2 to 5 and keys from 48 to 59: round 13 plays key 49 on channel 3.
            // The note ends at sample 1000, within the same block.
            midi.addEvent(juce::MidiMessage::noteOn(2 + round % 4, 48 + round % 12, 0.8f), 0);
            midi.addEvent(juce::MidiMessage::noteOff(2 + round % 4, 48 + round % 12), 1000);
            const float level = rig.render(1024, midi).getRMSLevel(0, 0, 1024);
            is_finite = is_finite && std::isfinite(level);
            has_sounded = has_sounded || level > 0.0f;
            juce::Thread::sleep(10);
        }
    });

    for (int round = 0; round < 50; ++round) {
        const auto state = rig.snapshot();
        // The seed differs in each round, so every load brings a new source, in one lane after
        // another.
        put_lane_src(state, round % NUM_LANES, make_stereo_lane_src(8000, round + 1));
        rig.open();
        rig.load(state);
        rig.click(std::array{"timbre_btn", "act_btn", "syn_btn"}[static_cast<size_t>(round % 3)]);
        rig.tick();

        // Each leaves something pending.
        if (round % 5 == 0)
            rig.click("panic");
        // These are the rounds that clicked "syn_btn" above. The menu is left open for the closing
        // to dismiss.
        if (round % 3 == 2)
            rig.window().right_click(rig.find("cosmo_mode"));
        rig.close();
        pump_messages();
        EXPECT_FALSE(is_menu_open());
    }

    EXPECT_TRUE(pump_until([&] { return has_sounded.load(); }));
    EXPECT_TRUE(is_finite);
}

} // namespace
} // namespace zent
