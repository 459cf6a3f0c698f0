/*
 * Draws an envelope and turns drags on the drawing into parameter changes. A change to one of the
 * six parameters, from a drag or from elsewhere, runs recompute, which renders a new curve, tells
 * the listeners and repaints. Painting and hit testing both read that stored curve. A press
 * chooses a DragMode and opens the undo transaction and the gestures, drags set values, and the
 * release closes what the press opened.
 */
#include "widgets/mod_pages/editors/analog_adsr_widget.h"

#include "params/param_registry.h"
#include "state/zent_undo_manager.h"

namespace zent {
namespace {

/// The preview's rate is chosen so that the three times together take about this many samples.
constexpr double PREVIEW_SAMPLES = 500.0;
// Sustain has a level but no time, so its plateau gets a fixed length, here 0.2 * 500 = 100
// samples.
constexpr double SUSTAIN_SHARE = 0.2;

/// A drag over this share of the area sweeps a parameter's whole range.
constexpr float SWEEP_SHARE = 0.8f;

// Component coordinates grow downwards, so up is negative y.
constexpr juce::Point<float> RIGHT{1.0f, 0.0f}, LEFT{-1.0f, 0.0f}, DOWN{0.0f, 1.0f}, UP{0.0f, -1.0f};

} // namespace

AnalogADSRWidget::AnalogADSRWidget(const Services& services, const juce::ValueTree& tree)
    : Layoutable(services.owner, static_cast<juce::Component&>(*this)),
      attack_s(services.param_registry.get_dyn_param(tree, "A")),
      decay_s(services.param_registry.get_dyn_param(tree, "D")),
      sustain(services.param_registry.get_dyn_param(tree, "S")),
      release_s(services.param_registry.get_dyn_param(tree, "R")),
      ratio_a(services.param_registry.get_dyn_param(tree, "ratio_a")),
      ratio_dr(services.param_registry.get_dyn_param(tree, "ratio_dr")), undo(services.undo_manager) {
    add_string_param("line_clr", line_clr);
    add_string_param("dot_clr", dot_clr);
    add_float_param("dot_size", dot_size);
    add_float_param("thick", thick);

    for (const auto& param : {attack_s, decay_s, sustain, release_s, ratio_a, ratio_dr})
        param->value->_on_value01_changed.connect(this, [this](float) { recompute(); });
    // The signals only report later changes, so the first curve is rendered here.
    recompute();
}

void AnalogADSRWidget::recompute() {
    const float attack = attack_s->get_unmodulated_value();
    const float decay = decay_s->get_unmodulated_value();
    const float release = release_s->get_unmodulated_value();

    // The half second keeps the span above zero when the times are all zero. Times of 1 s each
    // give 3.5, a span of 3.6 s and about 139 samples per second. Times that add up to less than
    // 0.5 s use a span of 1 s, so the rate stops at 500 and a short envelope still looks short.
    const double padded_s = attack + decay + release + 0.5;
    const double span_s = padded_s < 1.0 ? 1.0 : padded_s + 0.1;
    curve = AnalogADSR::render_curve(PREVIEW_SAMPLES / span_s, attack, decay, sustain->get_unmodulated_value(),
                                     static_cast<int>(SUSTAIN_SHARE * PREVIEW_SAMPLES), release,
                                     ratio_a->get_unmodulated_value(), ratio_dr->get_unmodulated_value());
    // Emitted after the curve is replaced, so that a listener that asks for the curve or a handle
    // gets the new shape.
    _on_shape_changed.emit();
    repaint();
}

juce::Rectangle<float> AnalogADSRWidget::curve_area() const {
    const float margin = handle_diameter() + line_thickness();
    return {std::max(static_cast<float>(getWidth()) - margin, 1.0f),
            std::max(static_cast<float>(getHeight()) - margin, 1.0f)};
}

// The sample must be an index into the curve. Sample 100 of 500 lies at a fifth of the width, and
// level 1 is at the top.
juce::Rectangle<float> AnalogADSRWidget::handle_bounds(int sample) const {
    const auto corner = curve_area().getRelativePoint(
        static_cast<float>(sample) / static_cast<float>(curve.samples.size()), 1.0f - curve.samples[sample]);
    return {corner.x, corner.y + 1.0f, handle_diameter(), handle_diameter()};
}

void AnalogADSRWidget::paint(juce::Graphics& g) {
    // Handles are placed by their corner, so the line is moved by half a handle to run through
    // their centres.
    const auto area = curve_area().translated(handle_diameter() / 2.0f, handle_diameter() / 2.0f);
    const int last = curve.samples.size() - 1;
    // A single sample gives no line, and would make the division by last a division by zero.
    if (last > 0) {
        juce::Path line;
        line.startNewSubPath(area.getRelativePoint(0.0f, 1.0f - curve.samples[0]));
        for (int i = 1; i <= last; ++i)
            line.lineTo(
                area.getRelativePoint(static_cast<float>(i) / static_cast<float>(last), 1.0f - curve.samples[i]));
        g.setColour(line_clr.get());
        g.strokePath(line, juce::PathStrokeType(line_thickness(), juce::PathStrokeType::beveled));
    }

    for (const int sample : {curve.sustain_start, curve.decay_start, curve.release_start}) {
        g.setColour(handle_fill.get());
        g.fillEllipse(handle_bounds(sample));
        g.setColour(dot_clr.get());
        g.drawEllipse(handle_bounds(sample), line_thickness());
    }
}

// The first match wins, so the order settles overlaps: the plateau's start comes before its end,
// and both come before the peak.
AnalogADSRWidget::DragMode AnalogADSRWidget::drag_mode_at(juce::Point<float> position) const {
    // Expanding adds one diameter on each side, so a handle 6 wide is caught in a box of 18.
    const auto hit_box = [this](int sample) { return handle_bounds(sample).expanded(handle_diameter()); };
    const auto peak = hit_box(curve.decay_start);
    const auto plateau_start = hit_box(curve.sustain_start);
    const auto plateau_end = hit_box(curve.release_start);

    if (plateau_start.contains(position))
        return {"change adsr::decay and adsr::sus", decay_s.get(), RIGHT, true};
    // The drawing always fills the width, so a shorter release moves its handle to the right.
    if (plateau_end.contains(position))
        return {"change adsr::release and adsr::sus", release_s.get(), LEFT, true};
    if (peak.contains(position))
        return {"change adsr::attack", attack_s.get(), RIGHT};
    // Away from the handles only x counts. The decay and release slopes share one ratio, so both
    // of their regions lead to it.
    if (position.x < peak.getX())
        return {"change adsr::a_ratio", ratio_a.get(), DOWN};
    if (position.x < plateau_start.getX() || position.x > plateau_end.getRight())
        return {"change adsr::dr_ratio", ratio_dr.get(), UP};
    // What remains lies above or below the plateau. No parameter is swept here, so swept stays
    // null.
    return {.undo_name = "change adsr::sus", .sets_sustain = true};
}

void AnalogADSRWidget::mouseDown(const juce::MouseEvent& event) {
    // Lets a drag go on past the edge of the screen, so a sweep is not cut short there.
    event.source.enableUnboundedMouseMovement(true);
    drag_mode = drag_mode_at(event.position);
    undo.begin_transaction(drag_mode->undo_name);
    if (drag_mode->swept != nullptr) {
        // Drags are measured from the press, so the starting value is kept and not updated on the
        // way.
        value01_at_press = drag_mode->swept->get_value01();
        drag_mode->swept->value->begin_gesture();
    }
    if (drag_mode->sets_sustain)
        sustain->value->begin_gesture();
}

void AnalogADSRWidget::mouseDrag(const juce::MouseEvent& event) {
    if (!drag_mode)
        return;

    const auto area = curve_area();
    // Sustain takes the pointer's absolute height: y = 48 in an area 192 high gives 0.75. The
    // clamp is needed because the pointer may leave the component.
    if (drag_mode->sets_sustain)
        sustain->value->set_value01_now(std::clamp(1.0f - event.position.y / area.getHeight(), 0.0f, 1.0f));
    if (drag_mode->swept != nullptr) {
        // The area starts at the origin, so its bottom right corner is its size. At a width of 400
        // a full sweep takes 320 pixels, and 80 pixels to the right are 0.25. The dot product
        // drops the other axis and applies the sign: from 0.5, RIGHT leads to 0.75 and LEFT to
        // 0.25.
        const auto sweeps = (event.position - event.mouseDownPosition) / (area.getBottomRight() * SWEEP_SHARE);
        drag_mode->swept->value->set_value01_now(
            std::clamp(value01_at_press + sweeps.getDotProduct(drag_mode->direction), 0.0f, 1.0f));
    }
}

void AnalogADSRWidget::mouseUp(const juce::MouseEvent& event) {
    if (!drag_mode)
        return;

    if (event.source.isUnboundedMouseMovementEnabled())
        event.source.enableUnboundedMouseMovement(false);
    if (drag_mode->sets_sustain)
        sustain->value->end_gesture();
    if (drag_mode->swept != nullptr)
        drag_mode->swept->value->end_gesture();
    // Closed after the gestures, since the press opened it before them.
    undo.end_transaction();
    // With no mode set, drags and releases are ignored until the next press.
    drag_mode.reset();
}

} // namespace zent
