/*
 * Drives widgets with simulated mouse input and checks what reaches the parameters, the host and
 * the undo history. Binding builds the widgets from a layout text and ties them to the parameters;
 * its listener writes down the host's view as a string, with ( and ) for the ends of a gesture and
 * = for a change, so "(==)" is one gesture with two writes. After changes from the host, messages
 * are pumped before a widget is read. Dial adds a modulation registry and a depth slider that
 * follows the selected slider.
 */
#include "modulation/mod_src_provider.h"
#include "modulation/modulation_registry.h"
#include "support/messages.h"
#include "support/params/fake_source.h"
#include "support/params/param_rig.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "support/uikit/test_owner.h"
#include "support/uikit/test_window.h"
#include "uikit/controls/choice_widget.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/sliders/atv_slider.h"
#include "uikit/sliders/label_links.h"
#include "uikit/sliders/labeled_slider.h"
#include "uikit/sync/atv_syncer.h"
#include "uikit/ui_kit.h"

#include <gmock/gmock.h>

namespace zent {

namespace {

// Six widgets share a root 120 pixels high, which gives 20 to each; the pixel checks count on
// that.
constexpr auto LAYOUT = R"(
NL=test
    Slider=start style="bar" hide_label=1 sync_to="lane_0_start_pos"
    Slider=pan style="bar" sync_to="lane_0_grain_pan"
    Slider=unbound style="bar" sync_to="no_such_parameter"
    Choice=direction sync_to="lane_0_grain_dir"
    power sync_to="lane_on_0"
    ATVSlider=dial
)";

/// Widgets of 200 by 20 pixels on the real parameters, and a record of what the host and the history hear.
struct Binding : testing::Test, Receiver, juce::AudioProcessorListener {
    Binding() {
        owner.layout_reader().parse(LAYOUT);
        owner.layout_reader().add_kit(kit);
        root.setSize(200, 120);
        root.update_layout();

        rig.processor.addListener(this);
        rig.undo._on_new_transaction.connect(this, [this](juce::String name) { steps.add(name); });
        kit.sync_all({}, *rig.registry);
    }

    // The body runs while the rig is still alive, so the processor can drop this listener before
    // either is gone.
    ~Binding() override { rig.processor.removeListener(this); }

    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChanged(juce::AudioProcessor*, int, float) override { host_heard += '='; }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int) override { host_heard += '('; }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int) override { host_heard += ')'; }

    std::shared_ptr<PluginParam> param(const char* id) const { return rig.registry->get(id); }
    LabeledSlider& slider(const char* id) const { return *kit.get<LabeledSlider>(id); }
    void set_from_host(const char* id, float value01) { rig.apvts.getParameter(id)->setValueNotifyingHost(value01); }
    std::string take_host_heard() { return std::exchange(host_heard, {}); }

    /// The parameters reach the tree, and with it the history, late.
    bool undo() {
        rig.apvts.copyState();
        return rig.undo.undo();
    }

    std::string host_heard;
    juce::StringArray steps;
    // The order of the members matters from here on: the owner uses the rig's history, and the
    // window shows a root made by the kit, so what depends on another is built later and destroyed
    // earlier.
    ParamRig rig;
    TestOwner owner{&rig.undo};
    UiKit kit{"test"};
    V_Layout& root = kit.make<V_Layout>("test", owner);
    PowerButton& power = kit.make<PowerButton>("power", owner);
    TestWindow window{root};
};

TEST_F(Binding, BindingRebindingAndHostChangesWriteNothing) {
    EXPECT_TRUE(power.getToggleState());
    EXPECT_EQ(slider("pan").label.getText(), "PAN (L1)");
    EXPECT_EQ(slider("unbound").get_param(), nullptr);

    power.sync_to(param("cosmo_on"), &rig.undo);
    slider("start").sync_to(param("master_gain"), &rig.undo);
    pump_messages();
    EXPECT_FALSE(power.getToggleState());
    EXPECT_NEAR(slider("start").slider.getValue(), -6.0, 1e-3);
    EXPECT_EQ(take_host_heard(), "");

    set_from_host("cosmo_on", 1.0f);
    set_from_host("master_gain", 1.0f);
    // The start slider is bound to master_gain by now, so the host hears this change but the
    // slider must not follow it.
    set_from_host("lane_0_start_pos", 0.7f);
    ASSERT_TRUE(pump_until([&] { return power.getToggleState() && slider("start").slider.getValue() == 48.0; }));
    // Pumping once more gives a late echo from a widget time to show. Three signs for three host
    // changes mean that none was sent back.
    pump_messages();
    EXPECT_EQ(take_host_heard(), "===");
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(Binding, ADragIsOneGestureAndOneUndoStep) {
    const auto start = param("lane_0_start_pos");
    // The full range takes 250 pixels, more than the slider is wide, so 125 pixels give 0.5. The
    // window drags in two moves, hence two changes inside one gesture.
    window.drag(slider("start").slider, {125, 0});
    EXPECT_NEAR(start->get_value01(), 0.5f, 1e-5f);
    EXPECT_EQ(take_host_heard(), "(==)");
    EXPECT_EQ(steps, juce::StringArray(start->value->get_undo_name()));

    ASSERT_TRUE(undo());
    ASSERT_TRUE(pump_until([&] { return slider("start").slider.getValue() == 0.0; }, 20'000));
}

TEST_F(Binding, DoubleClickAndAltClickGiveTheDefault) {
    const auto pan = param("lane_0_grain_pan");
    set_from_host("lane_0_grain_pan", 0.9f);
    pump_messages();
    window.double_click(slider("pan").slider);
    EXPECT_FLOAT_EQ(pan->get_value01(), 0.5f);

    set_from_host("lane_0_grain_pan", 0.9f);
    pump_messages();
    // Drops the sign left by the host change, so that only the click is counted.
    take_host_heard();
    window.click(slider("pan").slider, ALT_KEY);
    EXPECT_FLOAT_EQ(pan->get_value01(), 0.5f);
    EXPECT_EQ(take_host_heard(), "(=)");
}

TEST_F(Binding, TheWheelMovesATenthWithAModifier) {
    const auto start = param("lane_0_start_pos");
    window.wheel(slider("start").slider, 1.0f);
    const float plain_step = start->get_value01();
    window.wheel(slider("start").slider, 1.0f, CTRL_KEY);
    // The second turn adds a tenth of the first, which makes 1 + 0.1 = 1.1 steps in all.
    EXPECT_NEAR(start->get_value01(), 1.1f * plain_step, 1e-5f);
    EXPECT_EQ(take_host_heard(), "(=)(=)");
}

TEST_F(Binding, ARightDragLeavesParameterAndSliderWhereTheyWere) {
    window.drag(slider("start").slider, {100, 0}, RIGHT_BUTTON);
    EXPECT_EQ(param("lane_0_start_pos")->get_value01(), 0.0f);
    EXPECT_EQ(slider("start").slider.getValue(), 0.0);
}

TEST_F(Binding, RebindingInTheMiddleOfADragLeavesNoGestureOpen) {
    window.press(slider("start").slider);
    // Rebinding has to close the gesture on the old parameter. The release that follows may
    // neither close it twice nor open one on the new parameter.
    slider("start").sync_to(param("lane_1_start_pos"), &rig.undo);
    window.release();
    EXPECT_EQ(take_host_heard(), "()");
}

TEST_F(Binding, ASwitchWritesItsParameterOnce) {
    window.click(power);
    EXPECT_EQ(param("lane_on_0")->get_value01(), 0.0f);
    EXPECT_EQ(take_host_heard(), "(=)");
    EXPECT_EQ(steps.size(), 1);
}

TEST_F(Binding, AChoiceStepsRoundAndItsMenuSetsIt) {
    auto& choice = *kit.get<ChoiceWidget>("direction");
    window.click(choice);
    EXPECT_EQ(choice.get_choice_text(), "BACKWARD");
    // There are two choices, so the second click wraps round to the first.
    window.click(choice);
    EXPECT_EQ(choice.get_choice_text(), "FORWARD");

    window.right_click(choice);
    EXPECT_EQ(menu_texts(), juce::StringArray("FORWARD", "BACKWARD"));
    choose_from_menu("BACKWARD");
    EXPECT_EQ(param("lane_0_grain_dir")->get_choice_index(), 1);
    EXPECT_EQ(take_host_heard(), "(=)(=)(=)");

    // This parameter has no choices to step through, so the click must write nothing.
    choice.sync_to(param("master_gain"), &rig.undo);
    window.click(choice);
    EXPECT_EQ(take_host_heard(), "");
}

TEST_F(Binding, AChoiceMayDieWithItsMenuOpen) {
    auto choice = std::make_unique<ChoiceWidget>(owner);
    EXPECT_EQ(choice->get_choice_text(), "???");
    choice->sync_to(param("lane_1_grain_dir"), nullptr);
    root.add_child(choice.get());
    root.update_layout();

    window.right_click(*choice);
    // The root was only given a pointer, so this deletes the widget while its menu stays open. The
    // menu entry chosen next must then write nothing.
    choice.reset();
    choose_from_menu("BACKWARD");
    EXPECT_EQ(take_host_heard(), "");
}

TEST_F(Binding, ALinkedLabelShowsTheValueDuringADrag) {
    auto& pan = slider("pan");
    link_label_to_value_default(this, &pan, "REST");
    link_label_to_value(this, &pan, nullptr, "", [](float) { return juce::String(); });

    window.press(pan.slider);
    EXPECT_EQ(pan.label.text, "PAN (L1)");
    // Pan runs from -1 to 1 and starts at 0. Half of the 250 pixels is half of that span, so the
    // label reads 1.
    window.move_by({125, 0});
    EXPECT_EQ(pan.label.text.getFloatValue(), 1.0f);
    window.release();
    EXPECT_EQ(pan.label.text, "REST");
    EXPECT_EQ(default_value_text(slider("unbound"), 0.26f), "0.3");
}

TEST_F(Binding, TheBarShowsTheModulationAndFollowsItByItself) {
    const auto start = param("lane_0_start_pos");
    const auto source = std::make_shared<FakeSource>();
    modulate(*start, {{source, 1.0f}});
    start->set_value(0.5f);

    auto& bar = slider("start").slider;
    snapshot(root);
    pump_messages();
    window.take_repaints();
    // While the offset stays the same, the bar must not repaint, even with a modulation attached.
    pump_for(150);
    EXPECT_TRUE(window.take_repaints().isEmpty());

    source->level = 0.25f;
    start->offsets.update_global_offset();
    ASSERT_TRUE(pump_until([&] { return window.take_repaints().containsRectangle(bar.getBounds()); }, 20'000));

    const auto image = snapshot(bar);
    ASSERT_EQ(image.getBounds().toString(), "0 0 200 20");
    for (int x = 0; x < 200; ++x) {
        // The grab mark stays at the parameter's own value, 0.5 * 200 = 100, with two pixels to
        // either side. The bar itself runs on to value plus offset, 0.75 * 200 = 150.
        const auto& expected = x >= 98 && x < 102 ? bar.grab_clr : x < 150 ? bar.bar_clr : bar.back_clr;
        ASSERT_EQ(image.getPixelAt(x, 10), expected.get()) << x;
    }
}

TEST_F(Binding, AnUprightBipolarBarGrowsFromTheMiddle) {
    auto& pan = slider("pan");
    param("lane_0_grain_pan")->set_value(-0.5f);
    pan.setSize(20, 100);
    EXPECT_EQ(pan.slider.getHeight(), 70);
    EXPECT_EQ(pan.label.getHeight(), 30);

    const auto image = snapshot(pan.slider);
    // The middle of the 70 rows is 35, and -0.5 fills half of the 35 rows below it, down to 52.5.
    // Row 34 lies just above the bar and row 55 just below its end.
    for (const auto& [y, filled] : {std::pair(34, false), {35, true}, {50, true}, {55, false}})
        EXPECT_EQ(image.getPixelAt(10, y), (filled ? pan.slider.bar_clr : pan.slider.back_clr).get()) << y;
}

TEST_F(Binding, AStyleTakesItsParametersWithItAndAnUnknownOneIsRed) {
    auto& start = slider("start");
    for (const auto& [style, has_orb] : {std::pair("tarvo", true), {"bar", false}, {"tarvo", true}, {"Bar", false}}) {
        start.set_string_param("style", style);
        // The left side is true as soon as one of the two names is accepted, so false proves that
        // both are refused after the change of style.
        start.on_params_applied();
        EXPECT_EQ(start.set_float_param("orb_size", 2.0f) || start.set_float_param("AL_b1", 1.0f), has_orb) << style;
    }
    // The last style is spelled with a capital B and is not known, so the whole slider turns red.
    EXPECT_EQ(count_pixels(snapshot(start.slider), juce::Colours::red), 200 * 20);
}

using BindingThreads = Binding;

TEST_F(BindingThreads, ChangesFromAnotherThreadArriveOnceWithTheLastValue) {
    const auto value = param("lane_3_grain_pan")->value;
    FloatValueSyncer syncer(value, nullptr);
    std::vector<float> delivered;
    syncer._on_float_value_changed.connect(this, [&](float real_value) { delivered.push_back(real_value); });

    // The thread is joined before the check, so the empty list shows that delivery waits for the
    // message loop. Of the 1000 values only the last comes through: 1000 * 0.00075 = 0.75, which
    // is 0.5 on a range of -1 to 1.
    std::thread([&] {
        for (int step = 1; step <= 1000; ++step)
            value->_on_value01_changed.emit(static_cast<float>(step) * 0.00075f);
    }).join();
    EXPECT_TRUE(delivered.empty());
    pump_messages();

    // On the message thread the value is passed on at once, and 7 is limited to the top of the
    // range, 1.
    value->_on_value01_changed.emit(7.0f);
    EXPECT_THAT(delivered, testing::ElementsAre(testing::FloatNear(0.5f, 1e-4f), 1.0f));
}

// Passes changes of the modulation tree on to the registry, so that it also learns of entries that
// an undo adds or removes.
struct Dial : Binding, juce::ValueTree::Listener {
    Dial() {
        tree.addListener(this);
        dial.binder = std::make_shared<ATVSyncer>("lfo", owner.get_selection_group(SLIDER_GROUP)->_the_selected,
                                                  modulations, dial, &rig.undo);
    }

    // The dial belongs to the base and outlives modulations, which the syncer was given, so the
    // syncer has to go first.
    ~Dial() override { dial.binder.reset(); }

    void valueTreeChildAdded(juce::ValueTree& parent, juce::ValueTree& child) override {
        modulations.on_state_child_added(parent, child);
    }
    void valueTreeChildRemoved(juce::ValueTree& parent, juce::ValueTree& child, int index) override {
        modulations.on_state_child_removed(parent, child, index);
    }

    float depth(const char* destination) const {
        const auto modulation = modulations.get_modulation("lfo", destination);
        // NAN fails a near comparison, so a missing modulation cannot pass for a depth of 0.
        return modulation != nullptr ? modulation->depth->get_value() : NAN;
    }

    ModulationRegistry modulations{std::make_shared<LockWithCounter>(), &rig.undo, rig.registry,
                                   std::make_shared<ModSrcProvider>()};
    // A ValueTree keeps its listeners in the object and not in the shared data, so this one has to
    // live as long as the fixture listens.
    juce::ValueTree tree = modulations.get_tree();
    ATVSlider& dial = *kit.get<ATVSlider>("dial");
};

TEST_F(Dial, TurningMakesOneModulationAndThenEditsIt) {
    slider("pan").select();
    dial.setValue(0.3, juce::sendNotificationSync);
    EXPECT_NEAR(depth("lane_0_grain_pan"), 0.3f, 1e-5f);

    // Depth spans 2, from -1 to 1, over 250 pixels, so 25 pixels add 0.2 to the 0.3.
    window.drag(dial, {25, 0});
    EXPECT_NEAR(depth("lane_0_grain_pan"), 0.5f, 1e-4f);
    EXPECT_EQ(tree.getNumChildren(), 1);

    // Half depth reaches from twelve to three o'clock.
    const auto image = snapshot(dial);
    // The centre of the dial is at (100, 10). This point lies above and to the right, inside the
    // filled quarter; the two below lie under it and to its left.
    EXPECT_EQ(image.getPixelAt(104, 6), dial.pie_clr.get());
    EXPECT_TRUE(image.getPixelAt(104, 13).isTransparent() && image.getPixelAt(95, 6).isTransparent());

    window.double_click(dial);
    // The modulation itself stays, or depth would give NAN here.
    EXPECT_NEAR(depth("lane_0_grain_pan"), 0.0f, 1e-6f);
    window.drag(dial, {0, 50});
    EXPECT_NEAR(depth("lane_0_grain_pan"), -0.4f, 1e-4f);
    window.click(dial, ALT_KEY);
    EXPECT_NEAR(depth("lane_0_grain_pan"), 0.0f, 1e-6f);
}

TEST_F(Dial, FollowsTheSelectionAndUndoWithoutAlteringADepth) {
    for (const auto& [id, pixels] : {std::pair("pan", 50), {"start", -100}}) {
        slider(id).select();
        // A newly selected slider has no modulation yet, so the dial goes back to 0. That 0 must
        // not be written to the slider selected before.
        EXPECT_EQ(dial.getValue(), 0.0);
        window.drag(dial, {pixels, 0});
    }
    // Going back over the selections, with an unbound slider in between, moves the dial three
    // times. The depths checked afterwards must still be those of the drags: 50 pixels for 0.4 and
    // -100 for -0.8.
    for (const auto& [id, shown] : {std::pair("pan", 0.4), {"unbound", 0.0}, {"start", -0.8}}) {
        slider(id).select();
        pump_messages();
        EXPECT_NEAR(dial.getValue(), shown, 1e-4);
    }
    EXPECT_NEAR(depth("lane_0_grain_pan"), 0.4f, 1e-4f);
    EXPECT_NEAR(depth("lane_0_start_pos"), -0.8f, 1e-4f);

    // How many steps this takes is left open; the assertion ends the loop if the history runs out
    // first.
    while (modulations.has_modulation("lfo", "lane_0_start_pos"))
        ASSERT_TRUE(undo());
    EXPECT_EQ(dial.getValue(), 0.0);
    EXPECT_EQ(tree.getNumChildren(), 1);
}

TEST_F(Dial, MakesNothingWithoutADestinationOrWithTheRightButton) {
    EXPECT_FALSE(dial.isEnabled());
    slider("unbound").select();
    EXPECT_FALSE(dial.isEnabled());
    window.drag(dial, {50, 0});

    slider("pan").select();
    EXPECT_TRUE(dial.isEnabled());
    window.drag(dial, {50, 0}, RIGHT_BUTTON);
    EXPECT_EQ(dial.getValue(), 0.0);
    // Counted after both drags, the one without a destination and the one with the right button.
    EXPECT_EQ(tree.getNumChildren(), 0);
}

} // namespace

} // namespace zent
