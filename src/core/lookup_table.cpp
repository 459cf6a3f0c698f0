/*
 * Samples an operation on two curves into a new table or an existing one, through one shared
 * callable.
 */
#include "core/lookup_table.h"

namespace zent {
namespace {

using Table = juce::dsp::LookupTableTransform<float>;

constexpr size_t NUM_POINTS = 1000;

// The callable refers to its arguments, so it must not outlive them. The reads are unchecked, so
// `x` must stay within both tables' range.
auto combined(const Table& a, const Table& b, const CombineOp& op) {
    return [&](float x) { return op(a.processSampleUnchecked(x), b.processSampleUnchecked(x)); };
}

} // namespace

Table make_lookup_table(const Table& a, const Table& b, const CombineOp& op) {
    return {combined(a, b, op), 0.0f, 1.0f, NUM_POINTS};
}

void make_lookup_table(Table& out, const Table& a, const Table& b, const CombineOp& op) {
    out.initialise(combined(a, b, op), 0.0f, 1.0f, NUM_POINTS);
}

} // namespace zent
