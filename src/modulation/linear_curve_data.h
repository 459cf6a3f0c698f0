#pragma once

#include <juce_core/juce_core.h>

namespace zent {

struct LinearCurveEdit;

/// A piecewise-linear function from 0..1 to 0..1, as drawn by the user. Edits return a new curve. Message thread.
struct LinearCurveData {
    static constexpr int TABLE_SIZE = 128;

    juce::Array<float> xs; ///< Ascending, from 0 to 1.
    juce::Array<float> ys;
    juce::Array<float> table; ///< The curve at x = i / 127.

    static LinearCurveData identity();
    void set_identity();
    void update_table();

    /// Anything that is not a well-formed stored curve gives the identity.
    static LinearCurveData from_var(const juce::var& stored);
    juce::var to_var() const;

    /// The point with the least sum of horizontal and vertical distance; -1 without points.
    int nearest_point(float x, float y) const;

    /// A point that already lies at `x` takes the new height instead.
    LinearCurveEdit add_point(float x, float y) const;

    /// End points stay at their edges: dragging one inwards pulls a new point out of it, and an inner point dragged
    /// onto an edge merges with the end point there.
    LinearCurveEdit move_point(int index, float x, float y) const;

    /// End points cannot be removed.
    LinearCurveData remove_point(int index) const;
};

struct LinearCurveEdit {
    LinearCurveData curve;
    int index = -1; ///< Where the edited point is in `curve`, or -1.
};

} // namespace zent
