/*
 * Makes up to 200 random edits to the modulation and effect strips while another thread renders
 * notes, and compares the editor with the model after each one. A step brings a random strip to
 * the front, hands it to one of the edits, dismisses leftover menus and runs the comparison; the
 * first failure ends the run. The helpers look up widgets and counts afresh, because an earlier
 * step may have deleted or added items.
 */
#include "core/tree_helpers.h"
#include "support/screens/strips_rig.h"
#include "support/test_signals.h"
#include "support/uikit/menus.h"
#include "uikit/sliders/labeled_slider.h"

#include <gtest/gtest.h>

#include <thread>

namespace zent {
namespace {

// Walks depth first in child order and does not look inside a slider, so the last entry is the
// last slider on the page.
void collect_sliders(juce::Component& parent, std::vector<LabeledSlider*>& sliders) {
    for (auto* child : parent.getChildren()) {
        if (auto* slider = dynamic_cast<LabeledSlider*>(child))
            sliders.push_back(slider);
        else
            collect_sliders(*child, sliders);
    }
}

/// The innermost components that a user can see.
void collect_controls(juce::Component& parent, std::vector<juce::Component*>& controls) {
    if (!parent.isVisible() || parent.getLocalBounds().isEmpty())
        return;
    if (parent.getNumChildComponents() == 0 && dynamic_cast<V_Layout*>(&parent) == nullptr)
        controls.push_back(&parent);
    for (auto* child : parent.getChildren())
        collect_controls(*child, controls);
}

struct StripsThreads : testing::Test, StripsRig {
    int count_sources() const { return model.mod_strip->get_num_slots(); }
    int count_effects() const { return model.fx_strip->get_num_slots(); }

    /// Brings the tab of one of the strips to the front.
    StripWidget& any_strip() {
        // The effects strip is not returned while it is empty, because any_name() would then pass
        // 0 to nextInt(), which needs a positive bound. The modulation strip has no such test, as
        // its first source, MAIN_ADSR, is expected to remain.
        const bool effects = random.nextBool() && count_effects() > 0;
        click(effects ? "fx_btn" : "mod_btn");
        return effects ? fx_strip() : mod_strip();
    }

    juce::Component& any_name(StripWidget& strip) {
        if (&strip == &fx_strip())
            return fx_name(random.nextInt(count_effects()));
        return mod_item(random.nextInt(count_sources())).label;
    }

    /// Shows the page of one of the strip's items, and picks a place on one of its controls.
    Spot any_control(StripWidget& strip) {
        window().click(any_name(strip));
        std::vector<juce::Component*> controls;
        collect_controls(*(&strip == &fx_strip() ? fx_page() : mod_page()), controls);
        // at() throws if the page offers no control. The offsets below run from 0 to one less than
        // the size, which collect_controls() has checked is not empty.
        auto& control = *controls.at(static_cast<size_t>(random.nextInt(std::ssize(controls))));
        return {control, {random.nextInt(control.getWidth()), random.nextInt(control.getHeight())}};
    }

    /// Leaves out the entry that would open a dialog.
    void choose_anything() {
        // If no entry is left nothing is chosen, so an edit can call this without knowing whether
        // its click opened a menu.
        auto texts = menu_texts();
        texts.removeString("SAVE SUB-PRESET AS ...");
        if (!texts.isEmpty())
            choose_from_menu(texts[random.nextInt(texts.size())]);
    }

    void add_to(StripWidget& strip) {
        // The button may be hidden, for instance behind the tab of the other strip; the click is
        // then skipped.
        if (strip.plus_button.isShowing())
            window().click(strip.plus_button);
        choose_anything();
    }

    /// Modulates a slider of the last source's page, and removes the source while that slider is selected.
    void remove_source_of_selected_slider() {
        auto& item = mod_item(count_sources() - 1);
        window().click(item.label);

        std::vector<LabeledSlider*> sliders;
        collect_sliders(*mod_page(), sliders);
        if (!sliders.empty())
            sliders.back()->select();
        // The dial of source 0 acts on the selected slider, so the last source's page is being
        // modulated when its source is removed.
        window().drag(mod_item(0).dial, {0, -30});
        window().move_to(item.label);
        window().click(item.remove_button);
    }

    // ASSERT_EQ leaves this function at a wrong count, before the loops index widgets that are not
    // there. Both sets of pages have one tab more than there are items; for the effects, NOFX is
    // in front when the strip is empty.
    void expect_editor_to_match_state() {
        auto& mod_pages = find<TabbedLayout>("tab_mod");
        ASSERT_EQ(std::ssize(mod_strip().get_items<ModSrcWidget>()), count_sources());
        EXPECT_EQ(mod_pages.getNumTabs(), count_sources() + 1);
        EXPECT_TRUE(mod_item(0).tree.hasType(ids::MAIN_ADSR));
        for (int index = 0; index < count_sources(); ++index) {
            // Comparing ValueTrees with == asks whether both refer to the same node, so an equal
            // copy would fail.
            EXPECT_TRUE(mod_item(index).tree == model.mod_strip->get_tree().getChild(index));
            EXPECT_GE(mod_pages.find_tab(get_object_id(mod_item(index).tree)), 0);
            EXPECT_TRUE(index == 0 || mod_item(index).getY() >= mod_item(index - 1).getBottom());
        }
        EXPECT_EQ(mod_pages.getCurrentTabName(), model.mod_strip->_selected_mod_src_uuid.get());

        auto& fx_pages = find<TabbedLayout>("fx_edit_pages");
        ASSERT_EQ(std::ssize(fx_strip().get_items<FxWidget>()), count_effects());
        EXPECT_EQ(fx_pages.getNumTabs(), count_effects() + 1);
        for (int index = 0; index < count_effects(); ++index) {
            EXPECT_EQ(fx_name(index).text, model.fx_strip->get_slot_info(index).type);
            EXPECT_GE(fx_pages.find_tab(model.fx_strip->get_slot_info(index).object_id), 0);
        }
        const auto selected = model.fx_strip->get_slot_info(model.ui_state.fx_slot.get());
        EXPECT_EQ(fx_pages.getCurrentTabName(), count_effects() > 0 ? selected.object_id : "NOFX");
    }

    juce::Random random{12};
};

TEST_F(StripsThreads, RandomEditsKeepTheEditorTrueToTheStateWhileNotesSound) {
    load_noise();
    for (const auto* type : {"LFO", "STEPS", "ADSR", "RANDOM", "CC", "KEYTRACK"})
        model.mod_strip->add_mod_src(type);
    for (const auto* type : {"DELAY", "CHORUS", "REVERB"})
        model.fx_strip->add_fx(type);
    // Loading this in the middle of an edit brings back the sources and effects added above and
    // replaces whatever the random edits have left.
    const auto patch = save();

    const std::function<void(StripWidget&)> edits[] = {
        [&](auto&) { add_to(mod_strip()); },
        [&](auto&) {
            click("fx_btn");
            add_to(fx_strip());
        },
        [&](auto& strip) {
            auto& from = any_name(strip);
            window().drag_and_drop(from, any_name(strip));
        },
        [&](auto& strip) {
            window().right_click(any_name(strip));
            choose_anything();
        },
        [&](auto&) { click("undo"); },
        [&](auto&) {
            click("undo");
            click("undo");
            click("redo");
        },
        [&](auto& strip) {
            // The load comes while the name is held, so the last move and the release belong to a
            // drag whose item may be gone.
            window().press(any_name(strip));
            window().move_by({0, 30});
            load(patch);
            window().move_by({0, 10});
            window().release();
        },
        [&](auto& strip) {
            window().right_click(any_name(strip));
            load(patch);
            choose_anything();
        },
        [&](auto& strip) {
            for (int control = 0; control < 8; ++control) {
                window().drag(any_control(strip), {15, -20});
                choose_anything();
                dismiss_menus();
            }
        },
        // The load deletes the page under the mouse, or under the menu that the press has opened.
        [&](auto& strip) {
            window().press(any_control(strip));
            window().move_by({10, -10});
            load(patch);
            window().move_by({10, -10});
            window().release();
            choose_anything();
        },
        [&](auto&) { remove_source_of_selected_slider(); },
        [&](auto& strip) {
            window().right_click(any_name(strip));
            open();
        },
    };

    // Both flags latch: one bad block keeps finite false and one audible block keeps heard true,
    // whatever follows.
    std::atomic<bool> finite{true}, heard{false};
    // Declared after the flags it writes, the thread is stopped and joined before they are
    // destroyed, also when the assertion below returns early.
    const std::jthread audio_thread([&](const std::stop_token& stop) {
        // A load ends the notes, so they are struck again and again.
        juce::MidiBuffer chord;
        for (int channel = 2; channel < 5; ++channel)
            chord.addEvent(juce::MidiMessage::noteOn(channel, 50 + 4 * channel, 0.8f), 0);

        while (!stop.stop_requested()) {
            const auto audio = render(4096, chord);
            for (int channel = 0; channel < 2; ++channel) {
                const float peak = test::peak_of({audio.getReadPointer(channel), 4096});
                finite = finite && std::isfinite(peak);
                heard = heard || peak > 0.0f;
            }
        }
    });
    // The edits wait until sound has been heard, so they do not start against silence.
    ASSERT_TRUE(pump_until([&] { return heard.load(); }));

    for (int step = 0; step < 200 && !HasFailure(); ++step) {
        const int edit = random.nextInt(std::ssize(edits));
        SCOPED_TRACE(testing::Message() << "step " << step << ", edit " << edit);
        edits[edit](any_strip());
        dismiss_menus();
        expect_editor_to_match_state();
    }

    // The audio thread is still rendering here, so closing the editor under sound is covered as
    // well.
    close();
    EXPECT_TRUE(finite);
}

} // namespace
} // namespace zent
