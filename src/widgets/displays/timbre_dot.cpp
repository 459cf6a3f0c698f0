/*
 * Paints the lane's colour as a centred disc, with the selection brackets beneath it and the frame
 * on top. Sizes derive from the square that fits the widget, so they scale with it.
 */
#include "widgets/displays/timbre_dot.h"

#include "uikit/look/drawing.h"

namespace zent {
namespace {

constexpr float OFF_FILL_ALPHA = 0.05f;
constexpr float OFF_RING_ALPHA = 0.4f;

} // namespace

TimbreDot::TimbreDot(UiOwner& ui, int lane_index) : LaneThumbnail(ui, lane_index, LaneDrag::timbre) {
    add_float_param("dot_size", dot_size);
    add_float_param("ring_size", ring_size);
}

void TimbreDot::set_colour(juce::Colour new_colour) {
    colour = new_colour;
    repaint();
}

void TimbreDot::paint(juce::Graphics& g) {
    const auto square = square_in(getLocalBounds()).toFloat();
    if (is_selected())
        draw_corner_brackets(g, square, sel_clr.get());

    const float diameter = square.getWidth() * dot_size;
    const auto dot = square.withSizeKeepingCentre(diameter, diameter);
    // While the lane is off, the fill is a grey at a twentieth of the colour's opacity; only the
    // ring keeps the hue.
    g.setColour(is_on() ? colour : colour.withMultipliedSaturation(0.0f).withMultipliedAlpha(OFF_FILL_ALPHA));
    g.fillEllipse(dot);
    if (!is_on()) {
        g.setColour(colour.withMultipliedAlpha(OFF_RING_ALPHA));
        // The stroke straddles the disc's edge: in a square of 50 the disc is 35 wide and the ring
        // 3.5 thick, half of it outside.
        g.drawEllipse(dot, diameter * ring_size);
    }
    paint_frame(g);
}

} // namespace zent
