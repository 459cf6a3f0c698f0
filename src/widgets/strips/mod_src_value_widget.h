#pragma once

#include "uikit/layout/layoutable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zent {

class IModSrc;

/// A thin bar that follows a modulation source's global value: from the left edge, or from the centre if the source is
/// bipolar. Message thread.
class ModSrcValueWidget : public juce::Component, public Layoutable, public juce::Timer {
public:
    explicit ModSrcValueWidget(UiOwner& owner, std::shared_ptr<const IModSrc> shown_source = {});
    ~ModSrcValueWidget() override { stopTimer(); }

    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    std::shared_ptr<const IModSrc> source; ///< May be empty.

private:
    float value = 0.0f;
    bool bipolar = false;
    NamedColour bar_clr{"mod_src_value"};
};

} // namespace zent
