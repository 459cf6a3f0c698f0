/*
 * Works the plain widgets by pointing, clicking and typing in a test window and compares the
 * signals that come back. Controls holds a row of 400 by 80 pixels; add puts a new widget in it,
 * and record connects a signal to a shared list of names. take_events joins that list and empties
 * it, so an expected text shows which of the recorded signals fired since the last call, and in
 * what order.
 */
#include "support/messages.h"
#include "support/uikit/menus.h"
#include "support/uikit/pixels.h"
#include "support/uikit/test_owner.h"
#include "support/uikit/test_window.h"
#include "uikit/controls/simple_list_box.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/controls/text_buttons.h"
#include "uikit/controls/tool_tip_widget.h"
#include "uikit/look/drawing.h"
#include "uikit/look/pictures.h"
#include "uikit/sliders/labeled_slider.h"

#include <gmock/gmock.h>

namespace zent {

namespace {

struct Controls : testing::Test, Receiver {
    Controls() { row.setSize(400, 80); }

    /// Adds a widget to the row.
    template <typename T, typename... Args>
    std::unique_ptr<T> add(Args... args) {
        // The caller owns the widget and the row only gets a pointer, so a test can delete a
        // widget while the row lives on. The layout is updated at once to give the widget the
        // bounds that a click needs.
        auto widget = std::make_unique<T>(owner, args...);
        row.add_child(widget.get());
        row.update_layout();
        return widget;
    }

    template <typename... Args>
    void record(Signal<Args...>& signal, const juce::String& name) {
        // For a mouse event only the name is noted. Other arguments are appended as text, so
        // "pressed" with true becomes "pressed1".
        signal.connect(this, [this, name](Args... args) {
            if constexpr (std::is_same_v<Signal<Args...>, Signal<const juce::MouseEvent&>>)
                events.add(name);
            else
                events.add((name + ... + juce::var(args).toString()));
        });
    }

    juce::String take_events() { return std::exchange(events, {}).joinIntoString(" "); }

    TestOwner owner;
    H_Layout row{owner};
    TestWindow window{row};
    juce::StringArray events;
};

TEST_F(Controls, TheObserverReportsPressesOnChildrenEvenWhileDisabled) {
    const auto child = add<TextLabel>();
    auto& observer = row.observer;
    record(observer._on_mouse_down, "down");
    record(observer._on_right_mouse_down, "right");
    record(observer.mouse_down, "down-event");
    record(observer._on_click_state_changed, "pressed");
    record(observer._on_mouse_drag, "drag");
    record(observer.mouse_up, "up-event");
    record(observer._on_mouse_up, "up");
    record(observer._on_left_mouse_up, "left-up");
    record(observer._on_enablement_changed, "enabled");

    window.drag(*child, {10, 0});
    // The observer belongs to the row, yet it hears a press on the child. One drag makes two
    // moves, and left-up comes last, after the pressed state has been cleared.
    EXPECT_EQ(take_events(), "down down-event pressed1 drag drag up-event up pressed0 left-up");
    EXPECT_TRUE(observer.mouse_over.get());

    row.setEnabled(false);
    window.right_click(*child);
    // A right click adds "right" and ends without left-up.
    EXPECT_EQ(take_events(), "enabled0 down right down-event pressed1 up-event up pressed0");
    window.leave();
    EXPECT_FALSE(observer.mouse_over.get());
}

TEST_F(Controls, AWidgetMayBeDeletedByAnyOfItsHandlers) {
    std::unique_ptr<PowerButton> button;
    // Accepts arguments of any kind, so it fits all five signals. It deletes the sender in the
    // middle of the sender's own call.
    const auto kill = [&](auto&&...) { button.reset(); };
    // The button is captured by reference, so a connection made in the loop goes to the button of
    // that round.
    const std::function<void()> connections[] = {
        [&] { button->on_click.connect(this, kill); },
        [&] { button->after_click.connect(this, kill); },
        [&] { button->observer._on_mouse_down.connect(this, kill); },
        [&] { button->observer._on_click_state_changed.connect(this, kill); },
        [&] { button->observer._on_mouse_up.connect(this, kill); },
    };
    for (const auto& connect : connections) {
        button = add<PowerButton>();
        record(button->observer._on_left_mouse_up, "left-up");
        record(button->observer._on_observed_delete, "deleted");
        connect();
        window.click(*button);
        // A signal sent after the deletion, such as left-up, would add its name here.
        EXPECT_EQ(take_events(), "deleted");
    }
}

TEST_F(Controls, APressSelectsOneSliderAndItsDeathSelectsNone) {
    auto first = add<LabeledSlider>(true);
    auto second = add<LabeledSlider>(true);
    const auto unselectable = add<LabeledSlider>(false);
    const auto group = owner.get_selection_group(SLIDER_GROUP);
    record(group->_the_selected._on_change_trigger, "change");

    window.click(first->slider);
    window.click(second->label);
    window.click(second->slider);
    window.click(unselectable->slider);
    // Four clicks make two changes: the second slider is the same choice through its label and its
    // slider, and the last one cannot be selected.
    EXPECT_EQ(take_events(), "change change");
    EXPECT_FALSE(first->is_selected);

    row.update_layout();
    EXPECT_EQ(first->label.text_clr.name, "slider_normal_text");
    EXPECT_EQ(second->label.text_clr.name, "slider_selected");

    // Deleting the slider that is not selected sends nothing. Deleting the selected one clears the
    // selection, which is the single change counted below.
    first.reset();
    EXPECT_EQ(group->_the_selected.get(), second.get());
    second.reset();
    EXPECT_EQ(group->_the_selected.get(), nullptr);
    EXPECT_EQ(take_events(), "change");
}

TEST_F(Controls, AGroupMayDieBeforeItsMembers) {
    const auto member = add<SelectableLayout<V_Layout>>();
    // The group is a temporary and is gone at the end of this statement, so the click meets a
    // member whose group no longer exists.
    std::make_unique<SelectionGroup>("group")->add(member.get());
    window.click(*member);
    EXPECT_FALSE(member->is_selected);
}

TEST_F(Controls, ASymbolSwitchFlipsOnThePress) {
    const auto power = add<PowerButton>();
    power->tooltip = "on";
    power->tooltip_off = "off";
    power->on_click.connect(this, [&](bool on, auto&) { events.add(on ? "click1" : "click0"); });
    record(power->on_toggle_state_change, "state");
    record(power->after_click, "after");

    window.move_to(*power);
    EXPECT_EQ(power->get_tooltip(), "off");
    window.click(*power);
    // on_click still gets the state from before the flip, 0, and after_click gets the new one, 1.
    EXPECT_EQ(take_events(), "click0 state0 state1 after1");
    EXPECT_EQ(power->get_tooltip(), "on");
    EXPECT_GT(count_pixels(snapshot(*power), highlighted(NamedColour("symb_on").get())), 100);
    window.leave();
    // Leaving does not flip the switch, yet the state signal comes again with the same 1.
    EXPECT_EQ(take_events(), "state1");
}

TEST_F(Controls, ATwoSymbolSwitchShowsItsOffSymbolFromTheFirstResizeOn) {
    SvgToggleButton star(owner, load_binary_svg("fav_on_svg"), load_binary_svg("fav_off_svg"));
    // The centre pixel tells the symbols apart: the on symbol is solid there and the off symbol is
    // open. The transform is cleared on a copy, which leaves the button's own picture as it was.
    const auto centre = [&] {
        juce::Image image(juce::Image::ARGB, 40, 40, true);
        juce::Graphics g(image);
        const auto symbol = star.getCurrentImage()->createCopy();
        symbol->setTransform({});
        symbol->drawWithin(g, {40.0f, 40.0f}, juce::RectanglePlacement::centred, 1.0f);
        return image.getPixelAt(20, 20);
    };
    EXPECT_EQ(centre(), NamedColour("symb_off").get());
    star.setSize(40, 40);
    EXPECT_TRUE(centre().isTransparent());
    star.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(centre(), NamedColour("symb_on").get());
}

TEST_F(Controls, TextSwitchesOfOneGroupExcludeEachOther) {
    const auto first = add<TextToggleButton>();
    const auto second = add<TextToggleButton>();
    first->group_id = second->group_id = 17.0f;
    first->state = "on";
    // Puts the fields set above into effect; the button then shows the state given as text.
    first->on_params_applied();
    row.update_layout();
    // No tooltip was set, so the button makes one from its state.
    EXPECT_EQ(first->get_tooltip(), "Button state is set to: ON");

    record(second->on_new_state, "state");
    window.move_to(*second);
    // The state signal also comes when the pointer enters, with the state still at 0.
    EXPECT_EQ(take_events(), "state0");
    window.click(*second);
    EXPECT_EQ(first->getButtonText(), "OFF");
    EXPECT_EQ(second->getButtonText(), "ON");
}

TEST_F(Controls, ALabelKeepsItsEditWhenTheFocusGoes) {
    const auto label = add<TextLabel>("old");
    const auto other = add<TextToggleButton>();
    label->make_editable();
    label->only_uppercase = 1.0f;
    record(label->_on_text_changing, "typing:");
    record(label->_on_text_edited, "edited:");

    window.click(*label);
    window.type("xy");
    // Typing replaces the old text, and the signal already carries the upper-case letters while
    // the edit is still open.
    EXPECT_THAT(take_events().toStdString(), testing::EndsWith("typing:XY"));

    other->grabKeyboardFocus();
    // The editor may close only after messages have run, so the test waits for that before it
    // reads the text.
    ASSERT_TRUE(pump_until([&] { return !label->isBeingEdited(); }, 20'000));
    EXPECT_EQ(label->text, "XY");
    EXPECT_THAT(take_events().toStdString(), testing::EndsWith("edited:XY"));
}

TEST_F(Controls, APasteIsCutToTheRoomThatIsLeft) {
    for (const auto& [only_uppercase, expected] : {std::pair(0.0f, "abcdefghij456789"), {1.0f, "ABCDEFGHIJ456789"}}) {
        const auto label = add<TextLabel>("0123456789");
        label->max_len = 16.0f;
        label->only_uppercase = only_uppercase;
        label->showEditor();

        auto& editor = *label->getCurrentTextEditor();
        // Of the 10 characters 4 are selected and will be replaced, so 6 stay. That leaves room
        // for 16 - 6 = 10 of the 20 pasted letters, a to j.
        editor.setHighlightedRegion({0, 4});
        editor.insertTextAtCaret("abcdefghijklmnopqrst");
        EXPECT_EQ(editor.getText(), expected);
    }
}

TEST_F(Controls, TheToolTipFollowsThePointerUnlessSwitchedOff) {
    const auto tips = add<ToolTipWidget>(owner.settings());
    const auto slider = add<LabeledSlider>(false);
    const auto tips_switch = add<TextToggleButton>();
    slider->set_tooltip("The speed.");
    tips_switch->set_tooltip("Click to activate TOOLTIPs.");
    const auto is_drawn_for = [&](juce::Component& hovered, const juce::String& text) {
        window.move_to(hovered);
        // The text follows the pointer even while tooltips are switched off. Only the drawing
        // stops, which is why pixels are counted after the wait.
        EXPECT_TRUE(pump_until([&] { return tips->text == text; }, 20'000));
        return count_pixels(snapshot(*tips), tips->text_clr.get()) > 0;
    };

    EXPECT_TRUE(is_drawn_for(slider->slider, "The speed."));
    owner.settings()->setValue(SHOW_TOOLTIPS, false);
    // The tip of the switch is drawn although the setting is off; the slider's tip below is not.
    EXPECT_TRUE(is_drawn_for(*tips_switch, "Click to activate TOOLTIPs."));
    EXPECT_FALSE(is_drawn_for(slider->label, "The speed."));
}

TEST_F(Controls, TheListReportsRowsAndColoursThem) {
    const auto list = add<SimpleListBox>();
    list->set_items({"a", "b", "c"});
    record(list->_on_row_clicked, "click");
    record(list->_on_row_double_clicked, "double");
    EXPECT_EQ(list->get_row_bounds(0).getHeight(), 11);

    window.double_click({*list, list->get_row_bounds(2).getCentre()});
    // Both single clicks of a double click are reported before the double click itself.
    EXPECT_EQ(take_events(), "click2 click2 double2");

    list->set_highlighted_row(1);
    EXPECT_EQ(list->get_row_colour(1), NamedColour("dialog_red").get());
    // A colour set for a row wins over the highlight.
    list->set_row_colour(1, juce::Colours::blue);
    EXPECT_EQ(list->get_row_colour(1), juce::Colours::blue);
}

TEST_F(Controls, TheListScrollsByOneRowAcrossAnyHeight) {
    const auto list = add<SimpleListBox>();
    juce::StringArray items;
    for (int item = 0; item < 300; ++item)
        items.add(juce::String(item));
    list->set_items(items);
    // The cast to a reference throws if the first child is not a list box, so the test cannot go
    // on with a wrong object.
    const auto& inner = dynamic_cast<juce::ListBox&>(*list->getChildComponent(0));

    for (const auto& [height, row_height] : {std::pair{7, 1}, {80, 11}, {200, 26}}) {
        SCOPED_TRACE(height);
        row.setSize(400, height);
        ASSERT_EQ(list->getHeight(), height);
        EXPECT_EQ(list->get_row_bounds(0).getHeight(), row_height);
        EXPECT_EQ(inner.getHorizontalScrollBar().getSingleStepSize(), 20.0);
        // A scroll step has to follow the row height whenever the list is resized, while the
        // horizontal step stays at 20.
        EXPECT_EQ(inner.getVerticalScrollBar().getSingleStepSize(), row_height);

        if (height < 20)
            continue; // Too short for a scroll bar, so the wheel does nothing.
        // Returns to the top first, as the list may still be scrolled from the height before.
        window.wheel({*list, {10, height / 2}}, 10.0f);
        ASSERT_EQ(list->get_row_bounds(0).getY(), 0);
        window.wheel({*list, {10, height / 2}}, -1.0f / 14.0f); // One step of the wheel.
        // One step is one row high, so row 1 now stands where row 0 was.
        EXPECT_EQ(list->get_row_bounds(1).getY(), 0);
    }
}

TEST_F(Controls, MenusCanBeWorkedDownToTheirSubMenus) {
    juce::PopupMenu inner, menu;
    // The sub-menu is filled before it is added, because the outer menu keeps a copy of it.
    inner.addItem("deep", true, true, [&] { events.add("deep"); });
    menu.addItem("off", false, false, [] {});
    menu.addSeparator();
    menu.addSubMenu("more", inner);
    menu.showMenuAsync({});
    // The menu opens asynchronously, so messages have to run before its entries can be read.
    pump_for(100);

    ASSERT_EQ(menu_texts(), juce::StringArray("off", "more"));
    EXPECT_FALSE(menu_entries()[0].enabled);
    choose_from_menu("more");
    // Choosing "more" opens the sub-menu, and the entries read from here on are its own.
    EXPECT_TRUE(menu_entries().at(0).ticked);
    choose_from_menu("deep");
    EXPECT_EQ(take_events(), "deep");
    EXPECT_FALSE(is_menu_open());
}

} // namespace

} // namespace zent
