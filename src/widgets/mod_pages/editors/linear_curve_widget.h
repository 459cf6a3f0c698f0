#pragma once

#include "core/value_tree_signals.h"
#include "modulation/linear_curve_data.h"
#include "uikit/layout/layoutable.h"

namespace zent {

/// Shows and edits the mapping curve in one property of a tree. A press adds a point or takes the nearest one, and a
/// double-click removes one. Message thread.
class LinearCurveWidget : public juce::Component, public Layoutable {
public:
    /// Without an undo manager it only shows the curve.
    LinearCurveWidget(UiOwner& owner, const juce::ValueTree& tree, const juce::Identifier& curve_property,
                      ZentUndoManager* undo_manager);
    ~LinearCurveWidget() override { unlink_all(); }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    /// Marks the zero of a bipolar source.
    bool show_cross = false;

    NamedColour line_clr{"shade6"};
    NamedColour dot_clr{"shade6"};
    NamedColour cross_clr{"shade3"};
    float dot_size = 0.05f; ///< A share of the height, as is `thick`.
    float thick = 0.01f;

private:
    LinearCurveData read_curve() const;
    void write_curve(const LinearCurveData& curve);

    float dot_diameter() const { return static_cast<float>(getHeight()) * dot_size; }

    /// Where the top left corner of a dot can be.
    juce::Rectangle<float> curve_area() const;
    juce::Point<float> dot_corner(const LinearCurveData& curve, int index) const;
    juce::Point<float> to_curve(juce::Point<float> position) const;

    /// -1 if no point is near.
    int point_at(const LinearCurveData& curve, juce::Point<float> position) const;

    ValueTreeSignals tree_signals;
    const juce::Identifier property;
    ZentUndoManager* const undo;
    int dragged_point = -1;
};

} // namespace zent
