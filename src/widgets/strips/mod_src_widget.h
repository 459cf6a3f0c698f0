#pragma once

#include "core/value_tree_signals.h"
#include "uikit/controls/remove_action_button.h"
#include "uikit/controls/text_label.h"
#include "uikit/layout/containers.h"
#include "uikit/layout/selectable_layout.h"
#include "uikit/sliders/atv_slider.h"
#include "uikit/ui_kit.h"
#include "widgets/strips/mod_src_value_widget.h"

namespace zent {

/// The type of a modulation source as the user reads it.
juce::String mod_src_display_name(const juce::String& type);

/// One source in the modulation strip: its name over its running value, the dial for its depth, and a remove cross that
/// shows under the mouse. It keeps its name and its selection mark up to date; the screen wires the rest.
/// Message thread.
class ModSrcWidget : public H_Layout {
public:
    ModSrcWidget(UiOwner& owner, const juce::String& kit_name, const juce::ValueTree& source_tree);
    ~ModSrcWidget() override;

    /// While this is set, the item looks unselected.
    void set_suppress_selection(bool suppress);

    const juce::ValueTree tree;
    SharedProperty<bool> _is_selected{"ModSrcWidget::_is_selected", false};

    UiKit kit;
    ATVSlider& dial;
    SelectableLayout<V_Layout>& name_area; ///< A member of the selection group "mod_src".
    RemoveActionButton& remove_button;
    TextLabel& label;
    ModSrcValueWidget& value_bar;

private:
    void update_colours();
    void update_cc_label();

    bool suppress_selection = false;
    ValueTreeSignals tree_signals;
};

} // namespace zent
