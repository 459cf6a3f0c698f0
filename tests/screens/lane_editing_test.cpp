/*
 * Edits lane sources through the editor and checks that the pictures, the lane manager behind them
 * and the undo history agree. The fixture gives each lane its own colour and envelope, so a
 * picture taken from the wrong lane shows as a mismatch, and it leaves lane 2 selected. Some
 * widgets take up new values on a timer; the tests call timerCallback() themselves where they need
 * this. Other checks run before any message is delivered, to see what a click did by itself.
 */
#include "lanes/lane_src_state_manager.h"
#include "params/param_registry.h"
#include "patches/drag_payloads.h"
#include "screens/lanes/colour_chooser.h"
#include "support/audio_files.h"
#include "support/lanes/lane_sources.h"
#include "support/screens/editor_rig.h"
#include "support/uikit/pixels.h"
#include "uikit/layout/file_drop_layout.h"
#include "uikit/look/named_colour.h"
#include "widgets/displays/activation_display.h"
#include "widgets/displays/grain_display.h"
#include "widgets/displays/loop_pos_bar.h"
#include "widgets/displays/mini_act_widget.h"
#include "widgets/displays/timbre_dot.h"
#include "widgets/displays/timbre_flower.h"
#include "widgets/displays/wave_display.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

/// Six lanes that differ in colour and envelope, of which lane 2 is selected.
struct LaneEditing : testing::Test, EditorRig {
    LaneEditing() {
        for (int lane = 0; lane < NUM_LANES; ++lane) {
            const auto index = static_cast<float>(lane);
            juce::Array<float> beats;
            // Lane n gets n + 1 decays, shifted by 0.13 * n, so the envelopes all differ. Lane 0
            // starts at the peak of its single decay; lane 2 starts at 0.26 * 3 = 0.78 of the way
            // through one of its three.
            for (float x = 0.0f; x < 1.0f; x += 0.005f)
                beats.add(std::exp(-4.0f * std::fmod((x + 0.13f * index) * (index + 1.0f), 1.0f)));

            auto source = make_stereo_lane_src(24000, lane + 1);
            // The envelope travels with the source, so it is the lane's first envelope and also
            // the one that the "original" button brings back.
            source.org_act = Activation(beats);
            lanes.set_lane_source(lane, source, "load");
            // Only the hue differs, by a sixth of the circle from lane to lane: 0.05 for lane 0,
            // about 0.38 for lane 2.
            lanes.exchange_clr(lane, juce::Colour::fromHSV(index / NUM_LANES + 0.05f, 0.6f, 0.9f, 1.0f), {});
            set("lane_on_" + juce::String(lane), 1.0f);
        }
        // Comes last, when all lanes have their sources.
        click("env_2");
    }

    juce::String last_step() { return undo_manager.getUndoDescription(); }

    // Edits lane 4 while another lane may be selected. The chooser belongs to the open call-out
    // box, so the reference must not be used after the box has closed.
    ColourChooser& open_chooser() {
        click("timbre_4", RIGHT_BUTTON);
        auto* box = dynamic_cast<juce::CallOutBox*>(juce::Component::getCurrentlyModalComponent());
        // Throwing ends the test here; going on would dereference a null pointer.
        if (box == nullptr)
            throw std::runtime_error("no chooser");
        return dynamic_cast<ColourChooser&>(*box->getChildComponent(0));
    }

    void dismiss_chooser() {
        juce::Component::getCurrentlyModalComponent()->exitModalState(0);
        // The box goes away only as messages are delivered, hence the wait. A failed ASSERT leaves
        // just this helper, and the calling test runs on.
        ASSERT_TRUE(pump_until([&] { return editor().popups.count_open() == 0; }));
    }

    LaneSrcStateManager& lanes = *model.lane_manager;
};

TEST_F(LaneEditing, TheThumbnailsSelectALaneAndAllPicturesFollowIt) {
    click("timbre_3");
    EXPECT_EQ(editor().popups.count_open(), 0);
    open();
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const auto& dot = find<TimbreDot>("timbre_" + juce::String(lane));
        EXPECT_EQ(dot.get_colour(), lanes.get_tinted_lane_clr(lane));
        // Only the envelope thumbnail marks the selected lane. The dots stay unmarked, that of
        // lane 3 included.
        EXPECT_FALSE(dot.is_selected());
        EXPECT_EQ(find<MiniActWidget>("env_" + juce::String(lane)).is_selected(), lane == 3);
    }
    EXPECT_EQ(find<ActivationDisplay>("act_editor").get_curve().values, lanes.get_env(3).values);

    // The jobs run in the background, and the note below needs their samples.
    ASSERT_TRUE(pump_until([&] { return model.count_lane_jobs() == 0; }));
    pump_messages();
    window().drag(find("wave_display"), {0, -100});
    render(8192); // The synth polls for new samples.
    render(9600, juce::MidiBuffer(juce::MidiMessage::noteOn(1, 64, 0.9f)));
    ASSERT_TRUE(pump_until([&] { return find("mpe_display").getNumChildComponents() == 1; }));
    save_picture("lanes_timbre");
    set("linked_loop_1", 0.2f);
    set("linked_loop_2", 0.7f);
    click("act_btn");
    // Called by hand, so that both widgets show the new loop positions in the picture without
    // waiting for their timers.
    for (const auto* id : {"loop_pos_bar", "act_editor"})
        find<LoopPosUpdater>(id).timerCallback();

    auto& grains = find<GrainDisplay>("grain_display");
    // Grains show only as audio advances, so each turn renders a block and updates the display.
    // The default colour is transparent; fewer such pixels than the whole area means that
    // something was drawn. The namespace is spelled out because the fixture has a snapshot() of
    // its own.
    EXPECT_TRUE(pump_until([&] {
        render(256);
        grains.timerCallback();
        return count_pixels(zent::snapshot(grains), {}) < grains.getWidth() * grains.getHeight();
    }));
    save_picture("lanes_env");
}

/// Puts every picture of the selected lane 2, and the marks of the other lanes, out of step with the model.
void spoil_pictures(LaneEditing& rig) {
    for (const auto* id : {"timbre_2", "timbre_4"}) {
        rig.find<TimbreDot>(id).set_selected(true);
        rig.find<TimbreDot>(id).set_colour(juce::Colours::black);
    }
    rig.find<MiniActWidget>("env_2").set_selected(false);
    rig.find<MiniActWidget>("env_4").set_selected(true);
    // This flat curve is the one that expect_pictures_in_step() looks for when the editor is not
    // to be reloaded, so the two must be changed together.
    rig.find<ActivationDisplay>("act_editor").set_curve(Activation({0.5f, 0.5f}));
    auto& homogenized = rig.find<juce::Button>("homogenized");
    // Without a notification the model does not hear of the change, and only the button is wrong.
    homogenized.setToggleState(!homogenized.getToggleState(), juce::dontSendNotification);
}

// Call spoil_pictures() first: without with_act_editor, the check passes only if the editor still
// shows the spoiled curve.
void expect_pictures_in_step(LaneEditing& rig, bool with_act_editor) {
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const auto& dot = rig.find<TimbreDot>("timbre_" + juce::String(lane));
        EXPECT_FALSE(dot.is_selected()) << lane;
        EXPECT_EQ(dot.get_colour(), rig.lanes.get_tinted_lane_clr(lane)) << lane;
        EXPECT_EQ(rig.find<MiniActWidget>("env_" + juce::String(lane)).is_selected(), lane == 2) << lane;
    }
    EXPECT_EQ(rig.find<juce::Button>("homogenized").getToggleState(), rig.lanes.is_homogenized(2));
    const auto& shown = rig.find<ActivationDisplay>("act_editor").get_curve().values;
    if (with_act_editor)
        EXPECT_EQ(shown, rig.lanes.get_env(2).values);
    else
        EXPECT_EQ(shown, (juce::Array{0.5f, 0.5f}));
}

TEST_F(LaneEditing, AClickOnTheSelectedLaneStillRefreshesItsPictures) {
    click("act_btn");
    Receiver listener;
    int lane_signals = 0;
    // A click on the lane that is already selected sends no signal, as the count at the end
    // confirms, so the refresh cannot depend on one.
    model.ui_state.lane._on_change.connect(&listener, [&](int) { ++lane_signals; });

    for (const auto* id : {"env_2", "timbre_2"}) {
        SCOPED_TRACE(id);
        spoil_pictures(*this);
        // Replaces the picture of lane 2 with an empty image, so a valid one after the click must
        // have been set by that click.
        find<WaveDisplay>("wave_display").set_lane_image(2, {}, false);
        window().click(find(id)); // Delivers no messages, so no timer can mend what the click did not.
        expect_pictures_in_step(*this, true);
        EXPECT_TRUE(find<WaveDisplay>("wave_display").get_lane_image(2).isValid());
    }
    EXPECT_EQ(lane_signals, 0);
}

TEST_F(LaneEditing, ATabChangeRefreshesTheMarksAndOnlyTheEnvelopeTabReloadsTheEditor) {
    click("act_btn");
    spoil_pictures(*this);
    window().click(find("syn_btn"));
    // The marks and the switch are mended, but the envelope editor keeps the spoiled curve.
    expect_pictures_in_step(*this, false);

    // Spoiled again because the last click mended everything but the curve.
    spoil_pictures(*this);
    window().click(find("act_btn"));
    expect_pictures_in_step(*this, true);
}

TEST_F(LaneEditing, MissingSamplesAreShownUntilTheLaneHasSome) {
    // Lane 0 is not the selected one, yet its loss must show in the wave display.
    lanes.exchange_lane_src(0, *make_lane_src_with_desc(make_stereo_lane_src(100, 99)), "lose");
    EXPECT_TRUE(find<WaveDisplay>("wave_display").shows_missing_samples());
    save_picture("lanes_missing");
    undo_manager.undo();
    EXPECT_FALSE(find<WaveDisplay>("wave_display").shows_missing_samples());
}

TEST_F(LaneEditing, EachEnvelopeEditIsOneStepAndKeepsTheLaneHomogenized) {
    click("act_btn");
    const auto original = lanes.get_env(2).values;
    // Differs from both the constant and the original envelope, so each button below has something
    // to change. Its peak of 1.7 must give way to 1.0 in the thumbnail too.
    lanes.exchange_env(2, Activation({0.0f, 1.7f, 0.3f}), "prepare");
    lanes.set_homogenized(2, true, {});

    expect_one_step("constant", [&] { click("constant"); });
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(lanes.get_env(2).values, (juce::Array{1.0f, 1.0f}));
    EXPECT_EQ(find<MiniActWidget>("env_2").get_env_summary().max_peak, 1.0f);

    expect_one_step("edit envelope", [&] { window().drag(find("act_editor"), {40, 0}); });
    // The curve was 1 throughout, so a value below 0.5 here can only come from the drag.
    EXPECT_LT(find<ActivationDisplay>("act_editor").get_curve().value_at(0.52f), 0.5f);

    expect_one_step("original", [&] { click("original"); });
    EXPECT_EQ(lanes.get_env(2).values, original);
    EXPECT_TRUE(lanes.is_homogenized(2));
}

TEST_F(LaneEditing, APetalAndTheHomogenizedSwitchAreOneStepEach) {
    auto& flower = find<TimbreFlower>("timbre_flower");
    EXPECT_EQ(flower.get_selected_petal(), 4);
    expect_one_step("changed timbre variation", [&] {
        window().click({flower, flower.petal_bounds(100).getCentre().roundToInt()});
    });
    EXPECT_EQ(flower.get_selected_petal(), 100);
    // The petal belongs to the lane: lane 2 now has 100, while lane 1 still shows 4.
    click("env_1");
    EXPECT_EQ(flower.get_selected_petal(), 4);

    set("is_homogenize_linked", 1.0f);
    expect_one_step("homogenization on for all layers", [&] { click("homogenized"); });
    set("is_homogenize_linked", 0.0f);
    // No message is delivered between this click and the check, so the button must change at once.
    // With the link off again, only the selected lane 1 is switched off.
    window().click(find("homogenized"));
    EXPECT_FALSE(find<juce::Button>("homogenized").getToggleState());
    EXPECT_EQ(last_step(), "homogenization off");
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_EQ(lanes.is_homogenized(lane), lane != 1);
}

TEST_F(LaneEditing, TheLoopBarDragsTheMarkerInReachOrTheRange) {
    click("act_btn");
    set("is_start_pos_linked", 0.0f);
    set("is_loop_1_linked", 1.0f);
    set("is_loop_2_linked", 0.0f);
    pump_messages();

    // The arrays hold the start, loop 1 and loop 2, in the order of ids below; from and to are
    // fractions of the bar's width.
    struct Case {
        std::array<float, 3> before;
        float from, to;
        const char* step;
        std::array<float, 3> after;
    };
    // With all markers at 0.5, a drag to the right takes l2; with the start and l1 both at 0.3, it
    // takes l1. At 0.12 the start marker at 0.1 is in reach. At 0.6 none is, so the range moves by
    // 0.1: l1 from 0.4 to 0.5, and l2 from 0.95 to 1.05, which is held at 1.0.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, 0.5f, 0.8f, "change l2", {0.5f, 0.5f, 0.8f}},
        {{0.3f, 0.3f, 0.9f}, 0.3f, 0.5f, "change l1", {0.3f, 0.5f, 0.9f}},
        {{0.1f, 0.5f, 0.9f}, 0.12f, 0.3f, "change start pos", {0.3f, 0.5f, 0.9f}},
        {{0.0f, 0.4f, 0.95f}, 0.6f, 0.7f, "change loop range", {0.0f, 0.5f, 1.0f}},
    };
    // Loop 1 is linked and the others are not, so dragging the range must write a shared and a
    // lane parameter in one undo step.
    const char* ids[] = {"lane_2_start_pos", "linked_loop_1", "lane_2_loop_2"};
    auto& bar = find<LoopPosBar>("loop_pos_bar");

    for (const auto& each : cases) {
        for (size_t i = 0; i < 3; ++i)
            set(ids[i], each.before[i]);
        // Lets the bar take up the new positions; otherwise the drag would meet the markers of the
        // case before.
        bar.timerCallback();
        expect_one_step(each.step, [&] {
            window().drag({bar, {bar.proportionOfWidth(each.from), 5}},
                          {bar.proportionOfWidth(each.to - each.from), 0});
        });
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(get(ids[i]), each.after[i], 0.01f) << each.step << ' ' << ids[i];
    }

    Receiver receiver;
    bool in_gesture = false;
    model.param_registry->get(ids[1])->value->_on_gesture_changed.connect(&receiver,
                                                                          [&](bool begun) { in_gesture = begun; });
    // The last case left loop 1 at 0.5, where the press takes hold of it. Closing the editor with
    // the button still down must end the gesture.
    window().press(bar);
    EXPECT_TRUE(in_gesture);
    close();
    EXPECT_FALSE(in_gesture);
}

TEST_F(LaneEditing, OnlyAChangedColourIsStoredAndNotWhenTheEditorCloses) {
    lanes.exchange_timbre_params(4, TimbreFlower::petal_params(150), "tint");
    open_chooser();
    const auto& box = *juce::Component::getCurrentlyModalComponent();
    EXPECT_EQ(box.findColour(1), NamedColour("panel_back_clr").get());
    EXPECT_EQ(box.findColour(3), NamedColour("red").get());
    dismiss_chooser();
    // Opening and dismissing the chooser without a choice adds no undo step, so the newest is
    // still the one from above.
    EXPECT_EQ(last_step(), "tint");

    expect_one_step("manual color change", [&] {
        open_chooser().setCurrentColour(juce::Colours::teal);
        dismiss_chooser();
    });
    // Pink is chosen but the chooser never dismissed. Closing the editor must drop it, keep teal,
    // and take the modal box away as well.
    open_chooser().setCurrentColour(juce::Colours::pink);
    close();
    pump_messages();
    EXPECT_EQ(lanes.get_lane_clr(4), juce::Colours::teal);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F(LaneEditing, EachTabTakesItsHalfOfALaneAndTheFirstAudioFile) {
    const auto audio = dir.getChildFile("tone.wav");
    ASSERT_TRUE(write_audio_file(audio, {make_sine(220.0, 12000, 48000.0)}, 48000.0));

    // The tabs are layouts of different types, hence the generic parameter. Own is the half of a
    // lane that the tab takes, other the half that it refuses.
    const auto check = [&](auto& tab, LaneDrag own, LaneDrag other, const char* text, const char* step) {
        const auto accepts = [&](LaneDrag kind, int lane) {
            return tab.isInterestedInDragSource({make_lane_payload(kind, lane), nullptr, {}});
        };
        // Lane 2 is the selected one, so its own half is refused as a drop on itself, though the
        // whole lane is accepted.
        EXPECT_FALSE(accepts(own, 2));
        EXPECT_FALSE(accepts(other, 3));
        EXPECT_TRUE(accepts(LaneDrag::timbre_and_env, 2));
        // The first path decides: a folder ahead of the audio file is refused, while the reverse
        // order is taken below.
        EXPECT_FALSE(tab.isInterestedInFileDrag({dir.getFullPathName(), audio.getFullPathName()}));

        const auto before = snapshot();
        // The payload names a patch file that does not exist. The drop must leave the state as it
        // was and only log the error checked at the end.
        tab.itemDropped({make_lane_payload(own, 3, dir.getChildFile("gone.tarvo")), nullptr, {}});
        EXPECT_TRUE(snapshot().isEquivalentTo(before));

        expect_one_step(step, [&] {
            // Lane 5 is offered whole, but only the tab's own half may arrive: the envelope on one
            // tab, the colour on the other.
            window().start_item_drag(find("version"), make_lane_payload(LaneDrag::timbre_and_env, 5));
            window().move_to(tab);
            EXPECT_EQ(tab.get_shown_text(), text);
            window().release();
            // The drag may still be active after the release, so the step is not over until it has
            // ended.
            EXPECT_TRUE(pump_until(
                [&] { return !juce::DragAndDropContainer::findParentDragContainerFor(&tab)->isDragAndDropActive(); }));
        });
        EXPECT_EQ(lanes.get_env(2).values == lanes.get_env(5).values, own == LaneDrag::env);
        EXPECT_EQ(lanes.get_lane_clr(2) == lanes.get_lane_clr(5), own == LaneDrag::timbre);

        expect_one_step("Set lane source from audio file.", [&] {
            window().drop_files(tab, {audio.getFullPathName(), dir.getFullPathName()});
        });
    };

    check(find<FileDropLayout<H_Layout>>("tab_timbre"), LaneDrag::timbre, LaneDrag::env, "DROP TIMBRE",
          "Exchange timbre for lane 2");
    // Brings up the envelope tab before anything is dropped on it.
    click("act_btn");
    check(find<FileDropLayout<V_Layout>>("tab_env"), LaneDrag::env, LaneDrag::timbre, "DROP ENV",
          "exchange activation by drag and drop");
    EXPECT_TRUE(logged().contains("Can't access file"));
}

} // namespace
} // namespace zent
