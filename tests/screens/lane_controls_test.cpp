/*
 * Works the controls of a lane and checks that each acts on the selected lane or, where a link
 * switch is on, on the value shared by the lanes. The link switches decide which parameter a
 * control is bound to, so the tests set them before they edit. Results are read from parameters,
 * from the lane manager and from the labels, and most edits must also make one named undo step.
 * The last test changes a parameter from another thread and waits for the label to follow.
 */
#include "lanes/lane_src_state_manager.h"
#include "params/lane_params.h"
#include "support/screens/browser_rig.h"
#include "uikit/sliders/labeled_slider.h"
#include "widgets/displays/lane_thumbnail.h"

#include <gtest/gtest.h>

#include <thread>

namespace zent {
namespace {

struct LaneControls : testing::Test, BrowserRig {
    LaneControls() { open(); }

    juce::String bound_to(const char* slider) { return find<LabeledSlider>(slider).get_param_id(); }

    // Gives one character for each lane, lane 0 first: "010100" means that lanes 1 and 3 are on.
    std::string lanes_on() const {
        std::string lanes;
        for (int lane = 0; lane < NUM_LANES; ++lane)
            lanes += get(lane_on_id(lane)) > 0.5f ? '1' : '0';
        return lanes;
    }

    void type_pitch(const char* text) {
        click("ref_pitch_hz");
        window().type(text);
        window().press_key(juce::KeyPress::returnKey);
    }

    // The number of entries is checked before the choice, so a menu that gained or lost entries
    // fails even if the wanted one is still there.
    void choose(const char* widget, const char* entry, std::size_t num_entries, int modifiers = 0) {
        window().click(find(widget), modifiers);
        EXPECT_EQ(menu_entries().size(), num_entries) << widget;
        choose_from_menu(entry);
        pump_messages();
    }
};

TEST_F(LaneControls, ASliderEditsTheSelectedLaneOrTheLinkedValue) {
    set("is_grain_size_linked", 0);
    set("lane_3_grain_size", 0.4f);
    click("env_3");
    EXPECT_EQ(bound_to("grain_size"), "lane_3_grain_size");

    // The linked value starts from the selected lane 3, which is at 0.4.
    expect_one_step("link grain_size", [&] { click("link_grain_size"); });
    EXPECT_EQ(bound_to("grain_size"), "linked_grain_size");
    EXPECT_NEAR(get("linked_grain_size"), 0.4f, 1e-4f);

    // Unlinking hands the linked value to every lane, so lane 0 ends at 0.4 too, although only
    // lane 3 was set to it.
    expect_one_step("unlink grain_size", [&] { click("link_grain_size"); });
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_NEAR(get(lane_param_id(lane, "grain_size")), 0.4f, 1e-4f);

    click("mod_btn");
    // Lane 1 is selected here, yet the slider stays bound to lane 3 until timbre_btn is clicked.
    click("env_1");
    EXPECT_EQ(bound_to("grain_size"), "lane_3_grain_size");
    click("timbre_btn");
    EXPECT_EQ(bound_to("grain_size"), "lane_1_grain_size");
}

TEST_F(LaneControls, AModifiedClickSolosALaneAndASecondBringsAllBack) {
    // Plain clicks switch lanes 0, 2, 4 and 5 off and also select them, so lane 5 ends up selected
    // though it is off.
    for (const int lane : {0, 2, 4, 5})
        click(lane_on_id(lane));
    ASSERT_EQ(lanes_on(), "010100");
    EXPECT_EQ(model.ui_state.lane.get(), 5);
    EXPECT_TRUE(find<LaneThumbnail>("env_5").is_selected() && !find<LaneThumbnail>("env_4").is_selected());
    EXPECT_FALSE(find<LaneThumbnail>("timbre_5").is_on() || find<LaneThumbnail>("env_5").is_on());

    // Each click starts from the lanes that the one before left. Lane 0 is not yet alone at the
    // second click, so the solo moves there; at the third it is, and all lanes come back.
    const std::tuple<int, int, const char*, const char*> clicks[] = {
        {3, SHIFT_KEY, "solo layer 3", "000100"},
        {0, RIGHT_BUTTON, "solo layer 0", "100000"},
        {0, SHIFT_KEY, "activate all layers", "111111"},
    };
    for (const auto& [lane, keys, step, lanes] : clicks) {
        expect_one_step(step, [&] { click(lane_on_id(lane), keys); });
        EXPECT_EQ(lanes_on(), lanes);
    }
}

TEST_F(LaneControls, TheSpeedReadOutAndMenuFollowLaneModeAndLink) {
    click("act_btn");
    click("env_2");
    set("is_speed_linked", 0);
    set("is_speed_mode_linked", 0);
    set("lane_2_speed", 1.23456f);
    pump_messages();
    // The read-out rounds 1.23456 to 1.235, and further down shows 2.5 without trailing zeros.
    EXPECT_EQ(text_of("speed_label"), "1.235");
    EXPECT_TRUE(find("speed_x").isVisible() && !find("speed_hz").isVisible());
    click("speed_mode");
    EXPECT_TRUE(!find("speed_x").isVisible() && find("speed_hz").isVisible());

    // A plain click on the read-out opens no menu; the choices come with a right click on the
    // slider.
    click("speed_label");
    EXPECT_FALSE(is_menu_open());
    expect_one_step("set speed", [&] { choose("speed", "2.5", 27, RIGHT_BUTTON); });
    EXPECT_NEAR(get("lane_2_speed"), 2.5f, 1e-4f);
    EXPECT_EQ(text_of("speed_label"), "2.5");
}

TEST_F(LaneControls, TheReferencePitchIsTypedChosenRestoredAndLinked) {
    click("syn_btn");
    click("env_1");
    set("is_ref_pitch_linked", 0);
    EXPECT_EQ(text_of("ref_pitch_hz") + text_of("pitch_class"), "440A3");
    // Whether "2x0" is read as 2 or as 20, it is below the lowest pitch, and the read-out is
    // raised to 50.
    for (const char* typed : {"20", "2x0"}) {
        type_pitch(typed);
        EXPECT_EQ(text_of("ref_pitch_hz"), "50");
    }
    click("estimate_pitch");
    EXPECT_EQ(text_of("ref_pitch_hz"), "440");

    // With 440 Hz named A3, C3 is 261.63 Hz. Lane 4 keeps its 440 until the link gives it the
    // pitch of the selected lane 1.
    expect_one_step("change ref pitch for layer 1", [&] { choose("pitch_class", "C3", 60); });
    EXPECT_EQ(text_of("ref_pitch_hz"), "261.63");
    EXPECT_EQ(model.lane_manager->get_ref_pitch(4), 440.0);
    expect_one_step("change ref pitch for all layers", [&] { click("link_ref_pitch"); });
    EXPECT_NEAR(model.lane_manager->get_ref_pitch(4), 261.63, 0.01);
    type_pitch("100.5");
    EXPECT_EQ(model.lane_manager->get_ref_pitch(0), 100.5);
    EXPECT_EQ(text_of("ref_pitch_hz"), "100.5");

    expect_one_step("change pitchbend range", [&] { choose("pb_range", "60", 18); });
    expect_one_step("change glide range", [&] { choose("glide_range", "0", 18); });
    EXPECT_EQ(text_of("pb_range") + " " + text_of("glide_range"), "48 0");
}

using LaneControlsThreads = LaneControls;

TEST_F(LaneControlsThreads, AutomationFromTheHostShows) {
    set("is_speed_linked", 1);
    // If the label showed 0 already, the wait at the end would prove nothing.
    EXPECT_NE(text_of("speed_label"), "0");
    // The thread has ended before the wait begins, so the label must catch up through messages
    // that are delivered afterwards.
    std::thread([&] {
        for (auto* parameter : processor.getParameters())
            if (const auto* named = dynamic_cast<juce::AudioProcessorParameterWithID*>(parameter))
                if (named->paramID == "linked_speed")
                    parameter->setValueNotifyingHost(0.0f);
    }).join();
    EXPECT_TRUE(pump_until([&] { return text_of("speed_label") == "0"; }));
}

} // namespace
} // namespace zent
