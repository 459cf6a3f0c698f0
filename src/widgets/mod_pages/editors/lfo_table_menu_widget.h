#pragma once

#include "modulation/lfo_shapes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zent {

/// A menu item that shows an LFO shape as a picture. Message thread.
class LFOTableMenuWidget : public juce::PopupMenu::CustomComponent {
public:
    explicit LFOTableMenuWidget(std::shared_ptr<const LfoTable> shape) : table(std::move(shape)) {}

    void getIdealSize(int& width, int& height) override;
    void paint(juce::Graphics& g) override;

private:
    const std::shared_ptr<const LfoTable> table;
};

} // namespace zent
