#pragma once

#include "uikit/layout/layoutable.h"

namespace zent {

class PeakMeter;

/// The level of one output channel as a row of LEDs. Those from 0 dB up are the hot zone, which lights only while the
/// output clips. Message thread.
class LevelDisplay : public juce::Component, public Layoutable, public juce::Timer {
public:
    /// The meter may be null.
    LevelDisplay(UiOwner& owner, std::shared_ptr<const PeakMeter> meter);

    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    NamedColour active_clr{"shade7"};
    NamedColour inactive_clr{"shade3"};
    NamedColour hot_clr{"shade4"};
    NamedColour clipped_clr{"red"};
    NamedColour hot_clipped_clr{"alarm_red"};
    float n_leds = 50.0f;

private:
    void paint_leds(juce::Graphics& g);

    const std::shared_ptr<const PeakMeter> meter;
    float drawn_level = -1.0f;
};

} // namespace zent
