#pragma once

#include "uikit/controls/text_label.h"

namespace zent {

/// A strip that shows the tool tip of the widget under the pointer, unless the settings switch tool tips off.
/// Message thread.
class ToolTipWidget : public TextLabel, private juce::Timer {
public:
    /// With null settings, tool tips count as switched off.
    ToolTipWidget(UiOwner& owner, juce::PropertySet* settings);

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;

    juce::PropertySet* const settings;
};

} // namespace zent
