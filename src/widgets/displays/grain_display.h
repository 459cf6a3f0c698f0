#pragma once

#include "synth/grains/grain_positions.h"
#include "uikit/layout/layoutable.h"
#include "widgets/displays/wave_display.h"

namespace zent {

/// The playing grains as rings over the layers of the `WaveDisplay`, in one row for each voice. It asks the synth for
/// the next grains only when it has drawn the last ones. Message thread.
class GrainDisplay : public juce::Component, public Layoutable, public juce::Timer {
public:
    GrainDisplay(UiOwner& owner, std::shared_ptr<GrainPositions> store);

    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    /// Nothing is drawn without it.
    juce::Component::SafePointer<WaveDisplay> wave_display;

private:
    void request_next();

    const std::shared_ptr<GrainPositions> store;
    GrainPositions snapshot;
    bool pending = false; ///< The snapshot has yet to be drawn.
    int ticks_to_wait = 0;
    int drawn_count = -1;
};

} // namespace zent
