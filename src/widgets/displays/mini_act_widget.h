#pragma once

#include "lanes/activation.h"
#include "widgets/displays/lane_thumbnail.h"

namespace zent {

/// The thumbnail of a lane's envelope: a line through the peaks of its summary. Message thread.
class MiniActWidget : public LaneThumbnail {
public:
    MiniActWidget(UiOwner& owner, int lane);

    void set_env_summary(const ActivationSummary& new_summary);
    const ActivationSummary& get_env_summary() const { return summary; }

    /// Where a point of the curve lies; `x` runs from 0 to 1.
    juce::Point<float> to_screen(float x, float value, juce::Rectangle<float> area) const;

    void paint(juce::Graphics& g) override;

    NamedColour sel_clr{"mini_act_sel_frame"};
    NamedColour env_clr{"mini_act_clr"};
    NamedColour env_clr_off{"shade3"};
    float act_size = 0.9f; ///< The share of the height that the curve uses.

private:
    ActivationSummary summary;
};

} // namespace zent
