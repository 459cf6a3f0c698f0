#pragma once

#include "uikit/layout/containers.h"
#include "uikit/look/drawing.h"
#include "uikit/selection.h"

namespace zent {

/// A container that shows corner brackets while it is the selected member of its group. Message thread.
template <typename Layout>
class SelectableLayout : public Layout, public Selectable {
public:
    using Layout::Layout;

    void on_selection_changed(bool) override { this->repaint(); }

    void paint(juce::Graphics& g) override {
        if (is_selected)
            draw_corner_brackets(g, this->getLocalBounds().toFloat(), sel_indicator.get());
        this->paint_frame(g);
    }

    NamedColour sel_indicator{"sel_indicator_default"};
};

} // namespace zent
