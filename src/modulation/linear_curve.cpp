/*
 * Copies the curve stored in a source's tree into a table of atomics, once on construction and
 * again whenever that property changes, so that mapping a value costs one clamped read.
 */
#include "modulation/linear_curve.h"

#include <algorithm>

#include "vocabulary/state_ids.h"

namespace zent {

LinearCurve::LinearCurve(const juce::ValueTree& tree) : tree_signals(tree) {
    reload();
    tree_signals._on_same_type_property_changed.connect(
        this, [this](juce::ValueTree& changed, const juce::Identifier& property) {
            if (property == ids::LINEAR_CURVE && changed == tree_signals._tree)
                reload();
        });
}

void LinearCurve::reload() {
    const auto curve = LinearCurveData::from_var(tree_signals._tree[ids::LINEAR_CURVE]);
    for (size_t i = 0; i < table.size(); ++i)
        table[i].store(curve.table[static_cast<int>(i)], std::memory_order_relaxed);
}

float LinearCurve::map_unipolar(float x) const {
    // The comparison is false for NaN, so NaN maps like 0 and never reaches the cast to an index.
    const float clamped = x > 0.0f ? std::min(x, 1.0f) : 0.0f;
    // The cast truncates: 0.5 gives 63.5 and so entry 63, and only an input of 1 reaches entry
    // 127.
    return table[static_cast<size_t>(clamped * (LinearCurveData::TABLE_SIZE - 1))].load(std::memory_order_relaxed);
}

juce::ValueTree with_mapping_curve(juce::ValueTree tree) {
    if (!tree.hasProperty(ids::LINEAR_CURVE))
        tree.setProperty(ids::LINEAR_CURVE, LinearCurveData::identity().to_var(), nullptr);
    return tree;
}

} // namespace zent
