#pragma once

#include "uikit/sliders/slider_widget.h"

namespace zent {

class ATVSyncer;

/// The dial for a modulation's depth, from -1 to 1: a ring with a pie that spans half the circle at full depth.
/// Message thread.
class ATVSlider : public SliderWidget {
public:
    explicit ATVSlider(UiOwner& owner);
    ~ATVSlider() override;

    void paint(juce::Graphics& g) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void startedDragging() override { _on_drag_start.emit(); }
    void stoppedDragging() override { _on_drag_stop.emit(); }
    void valueChanged() override { _value.set(static_cast<float>(getValue())); }

    /// Enables and disables the component.
    SharedProperty<bool> _is_enabled{"ATVSlider::_is_enabled", true};

    /// The slider's value; setting either sets the other.
    SharedProperty<float> _value{"atv_slider::_value", 0.0f};

    Signal<> _on_double_click{"atv_slider::on_double_click"};
    Signal<> _on_drag_start{"atv_slider::on_drag_start"};
    Signal<> _on_drag_stop{"atv_slider::on_drag_stop"};

    NamedColour pie_clr{"atv_pie_clr"};
    NamedColour zero_clr{"atv_zero_clr"};
    NamedColour disabled_clr{"atv_disabled_clr"}; ///< "symb_clr"
    float dot = 0.1f;                             ///< Diameter of the centre dot, as a fraction of the dial's.
    float ring = 0.05f;                           ///< Thickness of the ring, likewise.

    /// Keeps alive the object that binds this dial.
    std::shared_ptr<ATVSyncer> binder;
};

} // namespace zent
