#pragma once

#include "uikit/controls/text_label.h"
#include "uikit/layout/containers.h"

#include <functional>

namespace zent {

class PluginUi;

/// Dims the editor behind a text while work blocks the message thread. Message thread.
class ProgressOverlay : public H_Layout, private juce::Timer {
public:
    /// Returns at once. The work runs when the overlay has been painted, and not at all if the editor closes first.
    static void run(PluginUi& editor, const juce::String& text, std::function<void()> work);

    ProgressOverlay(PluginUi& editor, const juce::String& text, std::function<void()> work);

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override;

    PluginUi& editor;
    TextLabel label;
    const std::function<void()> work;
    int ticks_left;
};

} // namespace zent
