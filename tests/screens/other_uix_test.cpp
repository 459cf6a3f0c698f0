/*
 * Checks the parts of the editor that belong to no larger screen: switches, the favourite star,
 * lane locks, slider captions, the grain counter and messages. Each test builds its own
 * `EditorRig`, acts through the window or changes the model beneath it, and reads the widgets back
 * by id. Labels and switches often follow the model only after a tick or a delivered message, so
 * the order of `render`, `tick` and `pump_messages` is part of what is tested. Several tests call
 * `open` again to see whether a new editor shows the same state.
 */
#include "lanes/lane_src_state_manager.h"
#include "params/lane_params.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "support/lanes/lane_sources.h"
#include "support/screens/editor_rig.h"
#include "support/settled_downloads.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "synth/tarvo_synth.h"
#include "uikit/sliders/labeled_slider.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zent {
namespace {

bool is_on(EditorRig& rig, const juce::String& id) {
    return rig.find<juce::Button>(id).getToggleState();
}

// Puts the source into lane 0 of a snapshot of the present state and loads that, so everything
// else stays as it was.
void load_lane(EditorRig& rig, const LaneSrc& source) {
    const auto state = rig.snapshot();
    put_lane_src(state, 0, source);
    rig.load(state);
}

TEST(OtherScreen, TheTooltipsSwitchWritesAndFollowsTheSetting) {
    EditorRig rig;
    EXPECT_EQ(rig.text_of("version"), "1.08");
    EXPECT_TRUE(is_on(rig, "tooltips_on"));

    rig.click("tooltips_on");
    rig.window().leave();
    // The default is true, so a false here proves that the click has been written to the file.
    EXPECT_FALSE(open_settings_file()->getBoolValue(SHOW_TOOLTIPS, true));

    // The setting changes without the switch being touched, and the editor picks it up on its
    // ticks.
    rig.processor.settings->setValue(SHOW_TOOLTIPS, true);
    rig.tick(11);
    EXPECT_TRUE(is_on(rig, "tooltips_on"));
}

// The imports run as the instance is made, before any editor.
TEST(OtherScreen, AnOpeningEditorSaysWhyAPackWasNotInstalled) {
    // The rig starts without an editor, so the failed import has nobody to tell until `open` is
    // called below.
    EditorRig rig(EditorRig::Closed{});
    const auto keys = rig.dir.getChildFile("Music/KEYS");
    keys.getChildFile("locked").createDirectory();
    keys.getChildFile("lane_sources").createDirectory();
    rig.model.register_pack(keys);
    const auto download = downloads_dir().getChildFile("KEYS");
    download.getChildFile("lane_sources").createDirectory();
    download.getChildFile("locked/new.tarvo").create();
    // Without write permission on the pack's folder the new patch cannot be moved in. The mode is
    // restored right after the import, and the assertion that the download is still there catches
    // a run in which the mode had no effect, as for root.
    chmod(keys.getChildFile("locked").getFullPathName().toRawUTF8(), 0555);
    settle_downloads();
    rig.model.take_downloads();
    chmod(keys.getChildFile("locked").getFullPathName().toRawUTF8(), 0755);
    ASSERT_TRUE(download.getChildFile("locked/new.tarvo").existsAsFile());

    rig.open();
    pump_messages();
    EXPECT_TRUE(rig.text_of("user_message").contains("locked is read-only")) << rig.text_of("user_message");
}

TEST(OtherScreen, TheStarFollowsThePatchAndSurvivesSaving) {
    EditorRig rig;
    const auto file = [&](const char* name) { return rig.dir.getChildFile(name); };
    ASSERT_TRUE(rig.model.save_patch(file("PLAIN.tarvo")));
    ASSERT_TRUE(rig.model.save_patch(file("LIKED.tarvo")));
    EXPECT_FALSE(is_on(rig, "fav_icon"));
    // LIKED was saved last and is therefore the current patch, so the click on the star adds LIKED
    // and not PLAIN.
    rig.click("fav_icon");
    EXPECT_TRUE(rig.model.favourites.contains(file("LIKED.tarvo")));

    rig.open();
    EXPECT_TRUE(is_on(rig, "fav_icon"));
    // Saving over LIKED must keep its star, and saving the same sound under a new name must give
    // the star to COPY too.
    for (const auto* name : {"LIKED.tarvo", "COPY.tarvo"}) {
        ASSERT_TRUE(rig.model.save_patch(file(name)));
        EXPECT_TRUE(rig.model.favourites.contains(file(name))) << name;
    }

    ASSERT_TRUE(rig.state.load_patch(file("PLAIN.tarvo"), true));
    pump_messages();
    EXPECT_FALSE(is_on(rig, "fav_icon"));
    // The list is changed directly here, and the star must follow without a message being
    // delivered in between.
    rig.model.favourites.add(file("PLAIN.tarvo"));
    EXPECT_TRUE(is_on(rig, "fav_icon"));
}

TEST(OtherScreen, EachLockKeepsItsHalfOfALaneAcrossALoad) {
    for (const bool lock_timbres : {true, false}) {
        EditorRig rig;
        auto first = make_stereo_lane_src(2000, 1);
        // The envelopes of the two sources must differ as well as their samples, or the checks for
        // a changed half could not succeed.
        first.org_act = Activation({0.25f, 0.5f});
        load_lane(rig, first);
        // Takes a fresh snapshot at each call and clones the property, so a value kept from before
        // the load cannot change with the state.
        const auto stored = [&](const juce::Identifier& key) {
            return lanes_node(rig.snapshot())[lane_property(key, 0)].clone();
        };
        const auto source = stored(ids::TARVO_LANE_SOURCES);
        const auto envelope = stored(ids::TARVO_LANE_ENVS);

        rig.click(lock_timbres ? "lock_timbres" : "lock_envs");
        rig.open();
        EXPECT_EQ(is_on(rig, "lock_timbres"), lock_timbres);
        EXPECT_EQ(is_on(rig, "lock_envs"), !lock_timbres);

        load_lane(rig, make_stereo_lane_src(2000, 2));
        // With the timbres locked, the stored source must be equal to the old one and the envelope
        // must not be; with the envelopes locked it is the other way round.
        EXPECT_EQ(stored(ids::TARVO_LANE_SOURCES) == source, lock_timbres);
        EXPECT_EQ(stored(ids::TARVO_LANE_ENVS) == envelope, !lock_timbres);
    }
}

TEST(OtherScreen, CaptionsShowTheValueDuringADrag) {
    // One slider, the value it is set to, and the caption expected while it is held and after it
    // is released. With sync on, the captions are powers of two: 0.3 reads 0.25, 0.01 reads
    // 0.0078125, which is 1/128, and 42 reads 32.
    struct Case {
        const char *tab, *slider, *label;
        bool synced;
        float value;
        const char *text, *resting_text;
    };

    EditorRig rig;
    for (const auto& each : {
             Case{"syn_btn", "transpose", "transpose_label", false, 7.0f, "7", "TRANSPOSE"},
             {"syn_btn", "comb_pitch", "comb_pitch_lb", false, -0.5f, "-0.50", "FREQ"},
             {"timbre_btn", "grain_density", "dense_label", false, 0.5f, "0.50", "DENSITY"},
             {"timbre_btn", "grain_density", "dense_label", true, 0.3f, "0.25", "DENSITY"},
             {"timbre_btn", "grain_density", "dense_label", true, 0.01f, "0.0078125", "DENSITY"},
             {"timbre_btn", "grain_density", "dense_label", true, 42.0f, "32", "DENSITY"},
         }) {
        rig.click(each.tab);
        auto& slider = rig.find<LabeledSlider>(each.slider);
        const auto& params = *rig.model.param_registry;
        // Some sliders carry the id of their parameter and others stand for a linked one, so the
        // registry decides which id to use. The slider must be attached before `get_param_id` is
        // asked below.
        slider.sync_to(params.get(params.contains(each.slider) ? each.slider : linked_param_id(each.slider)), nullptr);
        rig.find<Syncable>("grain_sync").sync_to(params.get("linked_grain_sync"), nullptr);
        rig.set("linked_grain_sync", each.synced ? 1.0f : 0.0f);
        rig.set(slider.get_param_id(), each.value);
        pump_messages();

        // Right and down by as much cancel out.
        rig.window().press(slider.slider);
        rig.window().move_by({8, 8});
        EXPECT_EQ(rig.text_of(each.label), each.text);
        rig.window().release();
        EXPECT_EQ(rig.text_of(each.label), each.resting_text);
    }
}

// Opening the menu is enough here; choosing from it is left alone.
TEST(OtherScreen, TheGrainsBurgerOpensTheSubPresets) {
    EditorRig rig;
    rig.click("grain_burger");
    EXPECT_TRUE(menu_texts().contains("SAVE SUB-PRESET AS ..."));
}

TEST(OtherScreen, TheCosmoDimmingSurvivesAResize) {
    EditorRig rig;
    rig.click("syn_btn");
    auto& cosmo = rig.find<LabeledSlider>("cosmo");
    // The colours expected before and after the click on the switch at the end of the round.
    for (const auto& [text, grab] : {std::pair("shade3", "shade4"), {"shade5", "bar_slider_grab"}}) {
        for (const float scale : {1.0f, 1.4f}) {
            rig.editor().set_ui_scale(scale);
            EXPECT_EQ(cosmo.label.text_clr.name, text);
            // The colour of the grab is visible in the drawing alone, so its pixels are counted.
            // The second scale shows whether the dimming is still there after the editor has been
            // laid out anew.
            EXPECT_GT(count_pixels(snapshot(cosmo.slider), NamedColour(grab).get()), 0);
        }
        rig.editor().set_ui_scale(1.0f);
        rig.click("cosmo_on");
    }
}

TEST(OtherScreen, CountsTheGrainsOfANoteUntilPanicSilencesIt) {
    EditorRig rig;
    rig.tick(2);
    EXPECT_EQ(rig.text_of("n_grains_caption") + rig.text_of("n_grains"), "");

    load_lane(rig, make_stereo_lane_src(48000));
    // The lanes are prepared in the background, and the note is played once no job is left.
    ASSERT_TRUE(pump_until([&] { return rig.model.count_lane_jobs() == 0; }));
    pump_messages();
    rig.render(8192);
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(2, 69, 0.8f), 0);
    EXPECT_GT(rig.render(8192, note).getMagnitude(0, 8192), 0.001f);

    // The steps depend on each other: the request makes the synth report its grains, the rendered
    // block answers it, and the tick carries the number to the label.
    const auto count_now = [&] {
        rig.model.synth->grain_positions->requested = true;
        rig.render(256);
        rig.tick();
        return rig.text_of("n_grains");
    };
    EXPECT_GT(count_now().getIntValue(), 0);
    EXPECT_EQ(rig.text_of("n_grains_caption"), "GRAINS: ");

    // From here on no messages are delivered, so the only ticks are those counted below.
    rig.window().press(rig.find("panic"));
    // The first block gives the sound time to fade, and the second must be silent.
    rig.render(4096);
    EXPECT_LT(rig.render(4096).getMagnitude(0, 4096), 1e-5f);
    EXPECT_EQ(count_now(), "0");
    // The zero appeared with the tick inside `count_now`. It stays for 39 more ticks, and the
    // fortieth clears both labels.
    rig.tick(39);
    EXPECT_EQ(rig.text_of("n_grains"), "0");
    rig.tick();
    EXPECT_EQ(rig.text_of("n_grains_caption") + rig.text_of("n_grains"), "");
}

TEST(OtherScreen, ShowsMessagesAndBackgroundWork) {
    EditorRig rig;
    rig.editor().show_error("it failed");
    EXPECT_TRUE(pump_until([&] { return rig.text_of("user_message") == "it failed"; }, 5000));
    EXPECT_TRUE(rig.logged().contains("it failed"));

    // The jobs cannot finish while they wait for the state.
    {
        // The guard must be released before the wait below, which is why it has a scope of its
        // own: while it is held, the label would never become empty.
        const LockWithCounter::Guard guard(*rig.model.state_lock);
        load_lane(rig, make_stereo_lane_src());
        rig.tick();
        EXPECT_EQ(rig.text_of("processing"), "PROCESSING ... ");
    }
    EXPECT_TRUE(pump_until([&] { return rig.text_of("processing").isEmpty(); }));
}

} // namespace
} // namespace zent
