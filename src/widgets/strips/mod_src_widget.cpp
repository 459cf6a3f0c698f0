/*
 * Builds one item of the modulation strip from a source's tree and keeps its name and selection
 * mark current. Selection comes in through the group that name_area joins, is stored in
 * _is_selected, and from there reaches update_colours(). For a CC source, changes of the tree also
 * renew the label.
 */
#include "widgets/strips/mod_src_widget.h"

#include "core/var_convert.h"
#include "modulation/sources/controller_sources.h"
#include "uikit/layout/layout_reader.h"
#include "uikit/ui_owner.h"
#include "vocabulary/state_ids.h"

namespace zent {
namespace {

constexpr const char* SOURCE_GROUP = "mod_src";

} // namespace

juce::String mod_src_display_name(const juce::String& type) {
    // Other types only lose their underscores: "a_b" reads "a b".
    return type == ids::STRIKE.toString() ? "VELOCITY" : type.replaceCharacter('_', ' ');
}

ModSrcWidget::ModSrcWidget(UiOwner& ui_owner, const juce::String& kit_name, const juce::ValueTree& source_tree)
    : H_Layout(ui_owner), tree(source_tree), kit(kit_name), dial(kit.make<ATVSlider>("ATV", ui_owner)),
      name_area(kit.make<SelectableLayout<V_Layout>>("svl", ui_owner)),
      remove_button(kit.make<RemoveActionButton>("remove_btn", ui_owner)),
      label(kit.make<TextLabel>("label", ui_owner, mod_src_display_name(tree.getType().toString()))),
      value_bar(kit.make<ModSrcValueWidget>("value", ui_owner)), tree_signals(source_tree) {
    kit.add(kit_name, this, false);
    // Made before the kit goes to the layout reader, so that the reader finds it there with the
    // other parts.
    auto& buttons = kit.make<V_Layout>("buttons", owner);
    owner.layout_reader().add_kit(kit);

    buttons.setVisible(false);
    observer.mouse_over._on_change.connect(this, [&buttons](bool hovered) { buttons.setVisible(hovered); });

    owner.add_to_selection_group(SOURCE_GROUP, &name_area);
    // The signal names the group's selected member, so choosing another item clears the mark here.
    name_area.selected._on_change.connect(this, [this](Selectable* member) { _is_selected.set(member == &name_area); });
    _is_selected._on_change_trigger.connect(this, &ModSrcWidget::update_colours);
    update_colours();

    if (tree.hasType(ids::CC)) {
        tree_signals._on_property_changed.connect(this, [this](juce::ValueTree&, const juce::Identifier& property) {
            if (property == ids::CC_NUM)
                update_cc_label();
        });
        // The constructor gave the label the type's name; this replaces it at once, without
        // waiting for a change.
        update_cc_label();
    }
}

ModSrcWidget::~ModSrcWidget() {
    unlink_all();
}

void ModSrcWidget::set_suppress_selection(bool suppress) {
    suppress_selection = suppress;
    update_colours();
}

void ModSrcWidget::update_colours() {
    // Suppression leaves _is_selected untouched, so the mark returns when it ends.
    const bool marked = _is_selected.get() && !suppress_selection;
    label.set_text_colour(marked ? "mod_sel" : "mod_normal");
    name_area.sel_indicator.name = marked ? "mod_sel" : "invisible";
    name_area.repaint();
}

void ModSrcWidget::update_cc_label() {
    label.set_text(ModSrcCC::get_cc_name(from_var<int>(tree[ids::CC_NUM])).toUpperCase());
}

} // namespace zent
