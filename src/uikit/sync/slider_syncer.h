#pragma once

#include "uikit/sync/float_value_syncer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// Keeps a slider and a value in step. A drag, a wheel step or a return to the default is one gesture and one undo
/// step. A drag with the right button changes nothing. Message thread.
class SliderSyncer : public Receiver, private juce::Slider::Listener {
public:
    /// The slider must outlive the syncer. `undo` may be null.
    SliderSyncer(std::shared_ptr<FloatValue> value, juce::Slider& slider, ZentUndoManager* undo);
    ~SliderSyncer() override;

    const std::shared_ptr<FloatValue>& get_value() const { return value_syncer.value; }

private:
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;
    void show(float real_value);

    juce::Slider& slider;
    FloatValueSyncer value_syncer;
    bool updating = false;
};

} // namespace zent
