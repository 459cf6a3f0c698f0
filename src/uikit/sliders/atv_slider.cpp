#include "uikit/sliders/atv_slider.h"

namespace zent {

ATVSlider::ATVSlider(UiOwner& ui_owner) : SliderWidget(ui_owner) {
    setRange(-1.0, 1.0);
    add_float_param("dot", dot);
    add_float_param("ring", ring);
    add_string_param("symb_clr", disabled_clr);

    _is_enabled._on_change.connect(this, [this](bool enabled) { setEnabled(enabled); });

    // A late notification would write this value into whichever depth the dial is bound to by then.
    _value._on_change.connect(this, [this](float value) {
        if (static_cast<float>(getValue()) != value)
            setValue(value, juce::sendNotificationSync);
    });
}

ATVSlider::~ATVSlider() {
    unlink_all();
}

void ATVSlider::paint(juce::Graphics& g) {
    const auto side = static_cast<float>(std::min(getWidth(), getHeight()));
    const auto circle = [&](float fraction) {
        return getLocalBounds().toFloat().withSizeKeepingCentre(side * fraction, side * fraction);
    };

    g.setColour((_is_enabled.get() ? zero_clr : disabled_clr).get());
    g.fillEllipse(circle(dot));
    g.drawEllipse(circle(1.0f - ring), ring * side);

    const float angle = static_cast<float>(getValue()) * juce::MathConstants<float>::pi;
    if (_is_enabled.get() && angle != 0.0f) {
        juce::Path pie;
        pie.addPieSegment(circle(1.0f), std::min(angle, 0.0f), std::max(angle, 0.0f), 0.0f);
        g.setColour(pie_clr.get());
        g.fillPath(pie);
    }
}

void ATVSlider::mouseDoubleClick(const juce::MouseEvent&) {
    if (_value.get() != 0.0f) {
        const ScopedDragNotification gesture(*this);
        _value.set(0.0f);
    }
    _on_double_click.emit();
}

} // namespace zent
