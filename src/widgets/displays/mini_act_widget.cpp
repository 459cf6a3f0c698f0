/*
 * Draws a lane's peaks as one line, spread evenly over the width. A new summary is stored and
 * triggers a repaint, and `paint` then sends each peak through `to_screen`.
 */
#include "widgets/displays/mini_act_widget.h"

#include "uikit/look/drawing.h"
#include "widgets/displays/envelope_painter.h"

namespace zent {
namespace {

constexpr float LINE_THICKNESS = 2.0f;
constexpr float SIDEBAR_Y_SCALE = 0.8f;

} // namespace

MiniActWidget::MiniActWidget(UiOwner& ui, int lane_index) : LaneThumbnail(ui, lane_index, LaneDrag::env) {
    add_float_param("act_size", act_size);
    add_string_param("env_clr", env_clr);
    add_string_param("sel_clr", sel_clr);
    add_string_param("env_clr_off", env_clr_off);
}

void MiniActWidget::set_env_summary(const ActivationSummary& new_summary) {
    summary = new_summary;
    repaint();
}

juce::Point<float> MiniActWidget::to_screen(float x, float value, juce::Rectangle<float> area) const {
    const float y_scale = sidebar > 0.5f ? SIDEBAR_Y_SCALE : 1.0f;
    // Relative y grows downwards, hence the subtraction. With the sidebar on, a drawable level of
    // 1 lands at 0.2 of the height instead of at the top.
    return area.getRelativePoint(x, 1.0f - drawable_level(value) * y_scale);
}

void MiniActWidget::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    if (is_selected())
        draw_corner_brackets(g, bounds, sel_clr.get());

    // A line needs two points. With one segment `last` is 0 and would be a divisor below; with
    // none it is -1.
    if (const int last = summary.segments.size() - 1; last > 0) {
        // The inset is the same on all four sides: at a height of 40 and a size of 0.9 it is 2
        // pixels, which leaves 36.
        const auto area = bounds.reduced(0.5f * (1.0f - act_size) * bounds.getHeight());
        juce::Path curve;
        curve.startNewSubPath(to_screen(0.0f, summary.segments[0].peak, area));
        for (int i = 1; i <= last; ++i)
            curve.lineTo(to_screen(static_cast<float>(i) / static_cast<float>(last), summary.segments[i].peak, area));

        g.setColour((is_on() ? env_clr : env_clr_off).get());
        g.strokePath(curve, juce::PathStrokeType(LINE_THICKNESS, juce::PathStrokeType::beveled));
    }
    paint_frame(g);
}

} // namespace zent
