#pragma once

#include "uikit/layout/layoutable.h"
#include "uikit/sliders/slider_style.h"
#include "uikit/sync/syncable.h"

namespace zent {

class FloatValue;
class SliderSyncer;

/// The one slider control. Its style draws it; without one it is plain red. Bound to a parameter, it follows the
/// parameter's modulation too. Message thread.
class SliderWidget : public juce::Slider, public Layoutable, public Syncable {
public:
    /// The widget takes a copy of the style, which may be null.
    explicit SliderWidget(UiOwner& owner, const ISliderStyle* initial_style = nullptr);
    ~SliderWidget() override;

    /// An unknown name leaves the slider without a style. A new style takes its area at the next resize.
    void set_style(const juce::String& name);
    const std::shared_ptr<ISliderStyle>& get_style() const { return style; }

    void sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) override;

    /// Binds to a bare value. Binding to the same value again changes nothing.
    void sync_with(std::shared_ptr<FloatValue> value, ZentUndoManager* undo);
    void unbind();

    /// Empty unless bound with `sync_to`.
    const std::shared_ptr<PluginParam>& get_param() const { return param; }

    /// Empty while unbound.
    juce::String get_bound_param_id() const;

    bool is_bipolar() const;

    bool can_start_drag() const override { return false; }
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

    bool selected = false;
    float grab_size = 0.02f; ///< A fraction of the bar's length.
    float with_frame = 0.0f;
    NamedColour grab_clr{"bar_slider_grab"};
    NamedColour back_clr{"bar_slider_back"};
    NamedColour bar_clr{"bar_slider_val"};
    NamedColour selected_clr{"slider_selected"};

private:
    struct Clock;

    void repaint_if_moved();

    const juce::SharedResourcePointer<Clock> clock;
    std::shared_ptr<ISliderStyle> style;
    std::shared_ptr<PluginParam> param;
    std::unique_ptr<SliderSyncer> syncer;
    float drawn_value01 = -1.0f;
    float drawn_modulated01 = -1.0f;
};

} // namespace zent
