#pragma once

#include <array>
#include <atomic>

#include "core/value_tree_signals.h"
#include "modulation/linear_curve_data.h"

namespace zent {

/// The mapping curve of a source: it follows the "LINEAR_CURVE" property of the source's tree. Made and destroyed on
/// the message thread; any thread may map.
class LinearCurve : public Receiver {
public:
    explicit LinearCurve(const juce::ValueTree& tree);
    ~LinearCurve() override { unlink_all(); }

    /// The table entry at or below `x`, 0..1, without interpolation.
    float map_unipolar(float x) const;

    /// The same with both axes stretched to -1..1.
    float map_bipolar(float x) const { return 2.0f * map_unipolar((x + 1.0f) * 0.5f) - 1.0f; }

private:
    void reload();

    /// A mapping reads a single entry, so the entries can be replaced one by one under its hands.
    std::array<std::atomic<float>, LinearCurveData::TABLE_SIZE> table;
    ValueTreeSignals tree_signals;
};

/// Stores the identity curve, without undo, in a tree that has no curve. Returns the tree.
juce::ValueTree with_mapping_curve(juce::ValueTree tree);

} // namespace zent
