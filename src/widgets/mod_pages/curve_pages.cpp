/*
 * Builds the pages for key tracking, MIDI and random sources. Each constructor puts the curve
 * editor into the kit, and where the page has one the destination list, then calls build_layout
 * and only afterwards wires up controls. A CC choice travels in a circle: the menu writes the
 * number to the tree, and the tree's change signal rewrites the title.
 */
#include "widgets/mod_pages/curve_pages.h"

#include "core/var_convert.h"
#include "modulation/sources/controller_sources.h"
#include "state/zent_undo_manager.h"
#include "uikit/controls/text_label.h"
#include "vocabulary/state_ids.h"
#include "widgets/mod_pages/editors/linear_curve_widget.h"
#include "widgets/mod_pages/parts/destination_list.h"
#include "widgets/strips/mod_src_widget.h"

namespace zent {
namespace {

// The editor works on the page's own tree, and because it receives the undo manager the curve can
// be edited and not only viewed.
LinearCurveWidget& add_curve_editor(SourcePage& page) {
    return page.kit.make<LinearCurveWidget>("curve_edit", page.owner, page.tree, ids::LINEAR_CURVE,
                                            &page.services.undo_manager);
}

} // namespace

ModSrcKeytrackWidget::ModSrcKeytrackWidget(const Services& page_services, const juce::ValueTree& source_tree)
    : SourcePage(page_services, "keytrack_page", source_tree) {
    add_curve_editor(*this);
    build_layout();
}

ModSrcMidiWidget::ModSrcMidiWidget(const Services& page_services, const juce::ValueTree& source_tree,
                                   ModulationRegistry& modulations)
    : SourcePage(page_services, "mod_src_midi_page", source_tree), tree_signals(tree) {
    add_curve_editor(*this);
    kit.make<DestinationList>("dests", *this, modulations);
    build_layout();

    // A page without a "src" label has no title to fill and no CC menu.
    if (auto* title = kit.get<TextLabel>("src")) {
        if (tree.hasType(ids::CC))
            connect_cc_controls(*title);
        else
            title->set_text(mod_src_display_name(tree.getType().toString()));
    }
}

void ModSrcMidiWidget::connect_cc_controls(TextLabel& title) {
    // The lambda keeps a reference to the label, so its connection must not outlive the label.
    const auto update_cc_label = [this, &title] {
        const int number = std::max(from_var<int>(tree[ids::CC_NUM]), 0);
        title.set_text(ModSrcCC::get_cc_names()[number - 1].toUpperCase());
    };
    // The property's name is not checked, so a change of another property merely sets the same
    // text again.
    tree_signals._on_same_type_property_changed.connect(
        this, [update_cc_label](juce::ValueTree&, const juce::Identifier&) { update_cc_label(); });
    title.observer._on_mouse_down.connect(this, &ModSrcMidiWidget::show_cc_menu);
    // No change has been signalled yet, so the first text is set by hand.
    update_cc_label();
}

void ModSrcMidiWidget::show_cc_menu() {
    juce::PopupMenu menu;
    const auto& names = ModSrcCC::get_cc_names();
    // Controllers count from 1 and names from 0, so controller 7 shows names[6].
    for (int number = 1; number <= names.size(); ++number)
        menu.addItem(names[number - 1], [this, number] { set_cc_number(number); });
    show_menu(menu, menu_at_mouse());
}

void ModSrcMidiWidget::set_cc_number(int number) {
    services.undo_manager.begin_transaction("change CC source");
    tree.setProperty(ids::CC_NUM, number, &services.undo_manager);
    services.undo_manager.end_transaction();
}

ModSrcRandomGizmo::ModSrcRandomGizmo(const Services& page_services, const juce::ValueTree& source_tree,
                                     ModulationRegistry& modulations)
    : SourcePage(page_services, "random_page", source_tree), pulsed(param("pulsed")), bipolar(param("bipolar")) {
    auto& curve_editor = add_curve_editor(*this);
    kit.make<DestinationList>("dests", *this, modulations);
    build_layout();
    // The optional lets this be built after the layout instead of in the initializer list. It must
    // be filled before the callback on pulsed, which dereferences it.
    rate_controls.emplace(*this);

    follow(*bipolar, [this, &curve_editor] {
        // The cross is a plain field that triggers no redraw, hence the repaint.
        curve_editor.show_cross = bipolar->get_unmodulated_value() > 0.5f;
        curve_editor.repaint();
    });

    // The second choice is "TRIGGERED", on which the rate has no effect.
    follow(*pulsed, [this] { rate_controls->set_greyed(pulsed->get_unmodulated_value() >= 0.5f); });
}

} // namespace zent
