#pragma once

#include "uikit/controls/text_label.h"
#include "uikit/layout/selectable_layout.h"
#include "uikit/sliders/slider_widget.h"

namespace zent {

/// The slider that layouts place: a `SliderWidget` over the label of its parameter. Message thread.
class LabeledSlider : public SelectableLayout<V_Layout>, public Syncable {
public:
    /// A selectable one joins the owner's group `SLIDER_GROUP`.
    LabeledSlider(UiOwner& owner, bool selectable);
    ~LabeledSlider() override;

    /// Also sets the label to the parameter's.
    void sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) override;

    /// All three are empty while unbound.
    const std::shared_ptr<PluginParam>& get_param() const { return slider.get_param(); }
    juce::String get_param_id() const { return slider.get_bound_param_id(); }
    juce::String get_desc_id() const;

    /// The slider and the label get it too.
    void set_tooltip(const juce::String& text) override;

    void on_params_applied() override;
    void on_selection_changed(bool now_selected) override;
    void resized() override;

    SliderWidget slider;
    TextLabel label;
    float label_h = 0.3f;
    float hide_label = 0.0f; ///< Exactly 1 hides the label.
    juce::String style_name; ///< "style"
    NamedColour text_clr{"slider_normal_text"};

private:
    void update_label_colour();

    /// The style whose members are among this widget's layout parameters.
    std::shared_ptr<ISliderStyle> registered_style;
};

} // namespace zent
