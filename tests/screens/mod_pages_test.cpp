/*
 * Checks what the source pages have in common: controls bound to their own source, drawing, the
 * destination list, the rate controls, titles and menus. Most tests add a source, act on its page
 * with the mouse and read the result from the parameters, the labels or the undo history. The last
 * two go further: they save the patch, play it in a second instance and measure the sound, so an
 * edit counts only if it survives saving and loading. Menus open and act through posted messages,
 * so the order of clicks, removals and message pumping matters.
 */
#include "modulation/modulation_registry.h"
#include "support/screens/source_page_rig.h"
#include "support/test_signals.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/sliders/labeled_slider.h"
#include "widgets/mod_pages/editors/analog_adsr_widget.h"
#include "widgets/mod_pages/editors/step_seq_widgets.h"
#include "widgets/mod_pages/mod_src_page.h"
#include "widgets/mod_pages/parts/destination_list.h"
#include "widgets/mod_pages/parts/rate_controls.h"

#include <gmock/gmock.h>

#include <numeric>

namespace zent {
namespace {

using testing::ElementsAre;

struct ModPages : testing::Test, SourcePageRig {
    // The cast is to a reference, so a page of another type throws and fails the test instead of
    // yielding null.
    SourcePage& page() { return dynamic_cast<SourcePage&>(*mod_page()); }
    DestinationList& dests() { return on_page<DestinationList>("dests"); }

    // The row's menu opens through a later message, hence the pumping. A test that needs to act
    // before the menu appears has to click by itself.
    void click_destination(int row) {
        window().click({dests(), dests().get_row_bounds(row).getCentre()});
        pump_messages();
    }

    // Returns all lit buttons rather than the first, so the tests can tell that exactly one is
    // lit.
    std::vector<int> lit_exponents() {
        std::vector<int> lit;
        for (int exponent = -4; exponent <= 4; ++exponent)
            if (on_page<juce::Button>(factor_button_id(exponent)).getToggleState())
                lit.push_back(exponent);
        return lit;
    }

    /// The level of a held note in the saved patch, as a new instance plays it: 100 values a second.
    std::vector<float> levels_in_new_instance(int seconds) {
        // 480 of 48000 samples are 10 ms. A whole second divides evenly into such windows, so the
        // last one does not run past the end of the buffer.
        constexpr int WINDOW = 480;
        ProcessorRig other;
        other.load(save());
        // Rendering must wait for the lane jobs that loading starts, or the note could play before
        // its lanes are ready.
        EXPECT_TRUE(pump_until([&] { return other.model.count_lane_jobs() == 0; }));
        pump_messages();

        // This second, without a note, is rendered and thrown away. The measured part begins with
        // the note, which gets no note-off and so stays held.
        other.render(48000);
        const auto audio = other.render(seconds * 48000, juce::MidiBuffer(juce::MidiMessage::noteOn(2, 69, 0.8f)));
        std::vector<float> levels;
        for (int start = 0; start < audio.getNumSamples(); start += WINDOW)
            levels.push_back(audio.getRMSLevel(0, start, WINDOW));
        return levels;
    }

    // Sums the 100 levels of the note's first second. The attack is included, so a slower one
    // lowers the result.
    float loudness() {
        const auto levels = levels_in_new_instance(1);
        return std::accumulate(levels.begin(), levels.end(), 0.0f);
    }
};

TEST_F(ModPages, EveryControlMovesTheParameterOfItsOwnSource) {
    // The number is how many controls on the page are tied to a parameter.
    const std::pair<const char*, int> controls_of_type[] = {
        {"PRESSURE", 1}, {"SLIDE", 1}, {"STRIKE", 1}, {"LIFT", 1}, {"GLIDE", 1},  {"PB WHEEL", 1},
        {"KEYTRACK", 0}, {"CC", 1},    {"ADSR", 7},   {"LFO", 7},  {"STEPS", 37}, {"RANDOM", 8}};

    for (const auto& [type, num_controls] : controls_of_type) {
        SCOPED_TRACE(type);
        const auto errors_before = ui_errors();
        // A second source of the same type stands beside the one shown. A control bound by type or
        // name alone could write to this one, and the comparison at the end would show it.
        const auto twin = model.mod_strip->add_mod_src(type);
        // A plain copy of a ValueTree refers to the same data and would change along with it, so a
        // deep copy is needed.
        const auto twin_before = twin.createCopy();
        add(type);
        EXPECT_EQ(ui_errors(), errors_before);

        int count = 0;
        for (auto* control : page().kit.find_all<Syncable>()) {
            const auto& name = control->sync_to_id;
            // A control with an empty id is tied to no parameter and is not counted.
            if (name.isEmpty())
                continue;

            ++count;
            const float before = param(name).get_value01();
            // The synchronous notification lets the change reach the parameter before it is read
            // below.
            if (auto* slider = dynamic_cast<LabeledSlider*>(control))
                slider->slider.setValue(slider->slider.proportionOfLengthToValue(0.37), juce::sendNotificationSync);
            else
                window().click(dynamic_cast<juce::Component&>(*control));
            EXPECT_NE(param(name).get_value01(), before) << name;
        }
        // Without the count, a page that had lost a control, or all of them, would pass the loop
        // unnoticed.
        EXPECT_EQ(count, num_controls);
        EXPECT_TRUE(twin.isEquivalentTo(twin_before));

        // Both sources go, so that they do not pile up over the twelve types.
        model.mod_strip->remove_mod_src(source);
        model.mod_strip->remove_mod_src(twin);
    }
}

TEST_F(ModPages, EveryPageDrawsWithoutTheFallbackColour) {
    fill_strips();
    for (int index = 0; index < 13; ++index) {
        show(index);
        // Gives each source two destinations, so that the list is drawn with rows in it.
        for (const auto* destination : {"cutoff", "out_1"})
            model.mod_registry->add_modulation(get_object_id(source), destination, 0.1f);
        // Red is the fallback colour; a single pixel of it fails the page.
        EXPECT_EQ(count_pixels(zent::snapshot(page()), juce::Colours::red), 0) << index;
        save_picture("source_" + source.getType().toString());
    }
}

TEST_F(ModPages, ATreeThatNoSourcePlaysGetsAPlainLabel) {
    // One tree has a type without a page. The other has a known type but was never added to the
    // model, so no source belongs to it.
    for (const auto& tree : {juce::ValueTree("OTHER"), model.mod_src_registry->make_default_tree("STEPS")}) {
        const auto made = create_mod_src_page(editor().services, model, tree);
        EXPECT_EQ(dynamic_cast<TextLabel&>(*made).text, tree.getType().toString());
    }
}

TEST_F(ModPages, TheDestinationsAreListedAndCanBeRemoved) {
    show(0);
    EXPECT_EQ(page_text("title"), "MAIN ADSR");
    const auto uuid = get_object_id(source);
    for (const auto* destination : {"out_1", "out_2"})
        model.mod_registry->add_modulation(uuid, destination, 0.5f);
    // The main ADSR already drives the voice gain, which takes row 0; the two added destinations
    // follow in rows 1 and 2.
    ASSERT_EQ(dests().get_items().size(), 3);
    EXPECT_EQ(dests().get_items()[0], "VOICE GAIN");

    // The voice gain cannot be removed, so its row offers no menu.
    click_destination(0);
    EXPECT_FALSE(is_menu_open());

    // The row stays highlighted just as long as its menu is open.
    click_destination(2);
    EXPECT_EQ(dests().get_highlighted_row(), 2);
    dismiss_menus();
    EXPECT_EQ(dests().get_highlighted_row(), -1);

    click_destination(2);
    choose_from_menu("REMOVE");
    EXPECT_TRUE(model.mod_registry->has_modulation(uuid, "out_1"));
    EXPECT_FALSE(model.mod_registry->has_modulation(uuid, "out_2"));
    EXPECT_EQ(dests().get_items().size(), 2);
}

TEST_F(ModPages, TheRateControlsWorkAlikeOnAllThreePages) {
    for (const juce::String type : {"LFO", "STEPS", "RANDOM"}) {
        SCOPED_TRACE(type);
        add(type);
        const float synced_rate = value("rate");

        for (int exponent = -4; exponent <= 4; ++exponent) {
            click_on_page(factor_button_id(exponent));
            EXPECT_THAT(lit_exponents(), ElementsAre(exponent));
        }
        // The loop ended on exponent 4, so this button is already lit.
        click_on_page("fact4");
        EXPECT_THAT(lit_exponents(), ElementsAre(4)) << "a second click must not put it out";
        click_on_page("fact0");
        EXPECT_EQ(undo_manager.getUndoDescription(), "change " + type + " factor");
        undo_manager.undo();
        EXPECT_THAT(lit_exponents(), ElementsAre(4));
        EXPECT_EQ(value("sync_on"), 1.0f);

        // The menu is in cycles per second and the rate in cycles per minute: 2.5 * 60 = 150.
        // Choosing a frequency also turns sync off, and one undo must restore both.
        click_on_page("freq_label");
        EXPECT_EQ(menu_texts().joinIntoString(" "),
                  "0.001 0.002 0.005 0.01 0.02 0.05 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1 1.5 2 2.5");
        choose_from_menu("2.5");
        EXPECT_EQ(page_text("rate_label"), "150");
        EXPECT_EQ(value("sync_on"), 0.0f);
        undo_manager.undo();
        EXPECT_NEAR(value("rate"), synced_rate, 1e-3f);
        EXPECT_EQ(value("sync_on"), 1.0f);

        // Even a click on the slider turns sync off.
        window().click(on_page<LabeledSlider>("slider_rate").slider);
        EXPECT_EQ(value("sync_on"), 0.0f);

        click_on_page("rate_label");
        EXPECT_EQ(menu_texts().size(), 140);
        choose_from_menu("90");
        EXPECT_EQ(page_text("freq_label"), "1.5");

        // 33.333 / 60 is 0.5556, shown with three decimals.
        param("rate").set_value(33.333f);
        EXPECT_EQ(page_text("rate_label"), "33.33");
        EXPECT_EQ(page_text("freq_label"), "0.556");
    }
}

TEST_F(ModPages, ATriggeredRandomSourceGreysItsRateControlsWhichStillWork) {
    add("RANDOM");
    // The reference is kept across both changes, so this very button has to be recoloured.
    const auto& button = on_page<TextToggleButton>("fact1");
    param("pulsed").set_choice_index(1);
    EXPECT_EQ(button.on_clr.name, "shade3");
    click_on_page("fact1");
    // Exponent 1 means a factor of 2. The grey is only a look; the click still takes effect.
    EXPECT_NEAR(value("factor"), 2.0f, 1e-5f);

    param("pulsed").set_choice_index(0);
    EXPECT_EQ(button.on_clr.name, "choice_on");
}

TEST_F(ModPages, TheTitleNamesTheSourceAndChoosesAController) {
    add("STRIKE");
    EXPECT_EQ(page_text("src"), "VELOCITY");
    // The title opens a menu only for a source with a controller to choose.
    click_on_page("src");
    EXPECT_FALSE(is_menu_open());

    add("CC");
    click_on_page("src");
    EXPECT_EQ(menu_texts().size(), 127);
    choose_from_menu("CC 4 (Foot)");
    EXPECT_EQ(static_cast<int>(source[ids::CC_NUM]), 4);
    EXPECT_EQ(page_text("src"), "CC 4 (FOOT)");
    undo_manager.undo();
    EXPECT_EQ(page_text("src"), "MODWHEEL");
    // With no controller number stored, the title must become empty rather than keep the old name.
    source.removeProperty(ids::CC_NUM, nullptr);
    EXPECT_EQ(page_text("src"), "");
}

TEST_F(ModPages, AChoiceDoesNothingOnceItsPageHasGone) {
    const std::pair<const char*, const char*> menus[] = {
        {"CC", "src"}, {"LFO", "burger"}, {"STEPS", "rate_label"}, {"RANDOM", "freq_label"}};

    for (const auto& [type, opener] : menus) {
        SCOPED_TRACE(type);
        add(type);
        click_on_page(opener);
        const auto entry = menu_texts()[3];

        // JUCE posts the entry's action, so this comes between the choice and its effect.
        juce::String last_step;
        // Queued before the choice is made, so the page is already gone when the entry's action
        // runs. The step name is read after the removal, because a late edit would begin a
        // transaction with another name.
        juce::MessageManager::callAsync([&] {
            model.mod_strip->remove_mod_src(source);
            last_step = undo_manager.getUndoDescription();
        });
        choose_from_menu(entry);
        pump_messages();
        EXPECT_EQ(undo_manager.getCurrentTransactionName(), last_step);
    }

    add("LFO");
    model.mod_registry->add_modulation(get_object_id(source), "out_1", 0.5f);
    // Does not use click_destination, which would pump messages and open the menu before the
    // source is removed.
    window().click({dests(), dests().get_row_bounds(0).getCentre()});
    model.mod_strip->remove_mod_src(source);
    pump_messages();
    EXPECT_FALSE(is_menu_open());
}

TEST_F(ModPages, AnLfoSwingsTheLevelAtTheChosenFrequency) {
    load_noise();
    add("LFO");
    click("syn_btn");
    click("out_1");
    // The LFO is source 1, after the main ADSR. Dragging its dial up with out_1 selected creates
    // the modulation, which the list then confirms.
    window().drag(mod_item(1).dial, {0, -60});
    show(1);
    EXPECT_EQ(dests().get_items().size(), 1);

    const auto strongest_swing_hz = [this] {
        const auto levels = levels_in_new_instance(3);
        // Drops the first of the three seconds, where the note sets in. The remaining two hold a
        // whole number of cycles for each candidate frequency.
        const auto steady = std::span(levels).last(200);
        const int candidates[] = {1, 2, 3, 4, 5, 6, 7, 8};
        return std::ranges::max(candidates, {}, [&](int hz) { return test::amplitude_at(steady, hz, 100.0); });
    };

    click_on_page("freq_label");
    choose_from_menu("2");
    EXPECT_EQ(strongest_swing_hz(), 2);
    // The factor of 2 doubles the 2 Hz chosen above.
    click_on_page("fact1");
    EXPECT_EQ(strongest_swing_hz(), 4);
}

TEST_F(ModPages, ADrawnStepACurveAndAnAttackAreHeard) {
    load_noise();
    const float plain = loudness();
    // The edit must take at least 30 percent off the loudness, and undoing it must bring the level
    // back to within 10 percent. The second check also shows that the modulation, which stays in
    // place, is silent without the edit.
    const auto expect_quieter_and_undo = [&](const char* edit) {
        EXPECT_LT(loudness(), 0.7f * plain) << edit;
        undo_manager.undo();
        EXPECT_NEAR(loudness(), plain, 0.1f * plain) << edit;
    };

    add("STEPS");
    // The amount is negative, so raising a step makes the note quieter.
    model.mod_registry->add_modulation(get_object_id(source), "out_1", -1.0f);
    click_on_page("fact_4");
    param("n_steps").set_value(2.0f);
    auto& steps = on_page<StepSeqWidget>("step_seq");
    // Goes far past the top edge to raise the step to its full height.
    window().drag({steps, steps.step_bounds(0).getCentre().toInt()}, {0, -200});
    expect_quieter_and_undo("step");

    add("PRESSURE");
    model.mod_registry->add_modulation(get_object_id(source), "out_1", -1.0f);
    auto& curve = on_page("curve_edit");
    // Lifts the left end of the curve to the top. The note is played without any pressure, so the
    // source's input stays at 0, and it is the value at that end that now lowers the level.
    window().drag({curve, {0, curve.getHeight() - 10}}, {0, -curve.getHeight()});
    expect_quieter_and_undo("curve");

    show(0);
    auto& envelope = on_page<AnalogADSRWidget>("adsr_display");
    // Pulls the peak to the right for a longer attack, so less of the measured second is at full
    // level.
    window().drag({envelope, envelope.handle_bounds(envelope.get_curve().decay_start).getCentre().toInt()}, {500, 0});
    EXPECT_LT(loudness(), 0.9f * plain);
}

} // namespace
} // namespace zent
