#pragma once

#include "widgets/displays/lane_thumbnail.h"

namespace zent {

/// The swatch of a lane's timbre: a disc in its colour, or a faint ring while the lane is off. Message thread.
class TimbreDot : public LaneThumbnail {
public:
    TimbreDot(UiOwner& owner, int lane);

    void set_colour(juce::Colour new_colour);
    juce::Colour get_colour() const { return colour; }

    void clear_selected() { set_selected(false); }

    void paint(juce::Graphics& g) override;

    float dot_size = 0.7f;  ///< The diameter, as a share of the shorter side.
    float ring_size = 0.1f; ///< The thickness of the ring, as a share of the diameter.

private:
    NamedColour sel_clr{"timbre_dot_sel_frame"};
    juce::Colour colour{0xFF559922};
};

} // namespace zent
