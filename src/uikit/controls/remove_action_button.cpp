/*
 * Draws the two diagonals of a square placed inside the button by `h_just` and `v_just`, then the
 * frame, and draws nothing at all while disabled.
 */
#include "uikit/controls/remove_action_button.h"

#include "uikit/look/drawing.h"

namespace zent {

RemoveActionButton::RemoveActionButton(UiOwner& ui_owner) : Layoutable(ui_owner, *this), SyncableButton(*this, *this) {
    add_float_param("h_just", h_just);
    add_float_param("v_just", v_just);
    add_float_param("thick", thick);
}

void RemoveActionButton::paintButton(juce::Graphics& g, bool is_highlighted, bool is_down) {
    if (!isEnabled())
        return;

    const auto cross = square_in(getLocalBounds(), h_just, v_just).toFloat();
    // A `thick` of 3 on a cross 40 pixels wide gives lines of 1.2 pixels.
    const float thickness = cross.getWidth() / 100.0f * thick;
    g.setColour((is_down ? clicked_clr : is_highlighted ? hover_clr : active_clr).get());
    g.drawLine({cross.getTopLeft(), cross.getBottomRight()}, thickness);
    g.drawLine({cross.getTopRight(), cross.getBottomLeft()}, thickness);
    paint_frame(g);
}

} // namespace zent
