/*
 * Checks two kinds of stored modulation data: point curves that become lookup tables, and LFO
 * tables kept as raw floats. The curve tests build LinearCurveData, turn it into a juce::var and
 * read it back, either directly or through a LinearCurve that watches a ValueTree. The LFO tests
 * go from a shape or a block of floats to a table and sample it at exact table positions. Stored
 * data may be malformed, so the fallbacks are tested as closely as the values.
 */
#include "modulation/lfo_shapes.h"
#include "modulation/linear_curve.h"
#include "vocabulary/state_ids.h"

#include <gtest/gtest.h>

#include <limits>

namespace zent {
namespace {

using Floats = juce::Array<float>;
using Vars = juce::Array<juce::var>;

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

juce::var block_of(const Floats& values) {
    return juce::MemoryBlock(values.data(), static_cast<size_t>(values.size()) * sizeof(float));
}

TEST(LinearCurve, MapsWithoutInterpolationAndFollowsItsTree) {
    juce::ValueTree tree(ids::STRIKE);
    const LinearCurve curve(tree);
    // The input selects a table entry by truncation: 0.5 * 127 = 63.5 gives entry 63. A bipolar 0
    // lands on the same entry, and 2 * 63 / 127 - 1 is -0.00787, so the centre is not exactly
    // zero.
    EXPECT_NEAR(curve.map_unipolar(0.5f), 63.0f / 127.0f, 1e-6);
    EXPECT_NEAR(curve.map_bipolar(0.0f), -0.00787f, 1e-5);
    EXPECT_EQ(curve.map_unipolar(-3.0f), 0.0f);
    EXPECT_EQ(curve.map_unipolar(3.0f), 1.0f);

    const auto peak = LinearCurveData::identity().add_point(0.5f, 1.0f).curve.add_point(1.0f, 0.0f).curve;
    tree.setProperty(ids::LINEAR_CURVE, peak.to_var(), nullptr);
    // The curve was built before the property was set, so it has to rebuild its table on the
    // change. 0.25 * 127 truncates to 31, and the rising half has slope 2, hence 62 / 127.
    EXPECT_NEAR(curve.map_unipolar(0.25f), 62.0f / 127.0f, 1e-6);
    EXPECT_EQ(curve.map_unipolar(1.0f), 0.0f);
}

TEST(LinearCurve, MalformedStoredCurvesAreTheIdentity) {
    const juce::var tag = "LINEAR_CURVE_ID";
    // The layout is the tag, the point count, then x and y in pairs. This valid curve falls,
    // unlike the identity, so a reader that rejected everything would fail here.
    EXPECT_EQ(LinearCurveData::from_var(Vars{tag, 2, 0.0, 1.0, 1.0, 0.0}).ys, Floats(1.0f, 0.0f));

    const juce::var cases[] = {
        juce::var(),
        juce::var(Vars{}),
        juce::var(Vars{tag, 1, 0.0, 1.0}),
        juce::var(Vars{"OTHER", 2, 0.0, 1.0, 1.0, 0.0}),
        juce::var(Vars{tag, 2, 0.0, 1.0, 1.0, 0.0, 0.5}),
        juce::var(Vars{tag, 3, 0.0, 1.0, 1.0, 0.0}),
        juce::var(Vars{tag, std::numeric_limits<int>::min() + 2, 0.0, 1.0, 1.0, 0.0}), // Doubled, it wraps to 4.
        juce::var(Vars{tag, 2, 0.0, NOT_A_NUMBER, 1.0, 0.0}),
        juce::var(Vars{tag, 2, 0.0, 1.0, 1e300, 0.0}),
    };
    for (int i = 0; const auto& stored : cases)
        EXPECT_EQ(LinearCurveData::from_var(stored).table, LinearCurveData::identity().table) << "case " << i++;
}

TEST(LinearCurve, EditsKeepTheEndPoints) {
    const auto curve = LinearCurveData::identity().add_point(0.5f, 0.25f).curve;
    // Adding at an existing x replaces that point, with y clamped from 2.0 to 1.0. Moving an end
    // point leaves the end in place and inserts a new point, while an inner point moved onto an
    // end merges with it and passes on its y. Removing an end point changes nothing. The rows with
    // -1 start from a bare curve, so they have no edited point.
    const struct {
        LinearCurveEdit edit;
        Floats xs, ys;
        int index;
    } cases[] = {
        {curve.add_point(0.5f, 2.0f), {0.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 1.0f}, 1},
        {curve.move_point(1, 0.75f, 0.5f), {0.0f, 0.75f, 1.0f}, {0.0f, 0.5f, 1.0f}, 1},
        {curve.move_point(0, 0.25f, 0.5f), {0.0f, 0.25f, 0.5f, 1.0f}, {0.0f, 0.5f, 0.25f, 1.0f}, 1},
        {curve.move_point(1, 0.0f, 0.5f), {0.0f, 1.0f}, {0.5f, 1.0f}, 0},
        {curve.move_point(1, 1.0f, 0.5f), {0.0f, 1.0f}, {0.0f, 0.5f}, 1},
        {{curve.remove_point(0).remove_point(2)}, curve.xs, curve.ys, -1},
        {{curve.remove_point(1)}, {0.0f, 1.0f}, {0.0f, 1.0f}, -1},
    };
    for (int i = 0; const auto& [edit, xs, ys, index] : cases) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(edit.curve.xs, xs);
        EXPECT_EQ(edit.curve.ys, ys);
        EXPECT_EQ(edit.index, index);
    }
    EXPECT_EQ(curve.nearest_point(0.6f, 0.3f), 1);
    EXPECT_EQ(LinearCurveData().nearest_point(0.0f, 0.0f), -1);
}

TEST(LfoShapes, StayInRangeAndAreStoredAs500Floats) {
    for (int shape = 0; shape < NUM_LFO_SHAPES; ++shape) {
        const auto stored = lfo_table_to_var(make_lfo_shape_table(shape));
        ASSERT_EQ(stored.getBinaryData()->getSize(), 2000u);
        const auto range =
            juce::FloatVectorOperations::findMinAndMax(static_cast<float*>(stored.getBinaryData()->getData()), 500);
        EXPECT_TRUE(juce::Range(-1.0f, 1.0f).contains(range)) << shape;
        // A swing above 1 rules out a flat table and one that covers just 0 to 1.
        EXPECT_GT(range.getLength(), 1.0f) << shape;
    }
    EXPECT_EQ(make_lfo_shape_table(-1), nullptr);
    EXPECT_EQ(make_lfo_shape_table(18), nullptr);
}

TEST(LfoShapes, StoredTablesReadBackPointForPoint) {
    for (const int count : {2, 500, 1001}) {
        // Neighbouring points are at opposite extremes, so reading even one point too far would
        // miss by 2.
        Floats values;
        for (int i = 0; i < count; ++i)
            values.add(i % 2 == 0 ? -1.0f : 1.0f);
        const auto [table, size] = make_lfo_table_from_var(block_of(values));
        ASSERT_EQ(size, count);
        for (int i = 0; i < count; ++i)
            ASSERT_NEAR(table->processSample(static_cast<float>(i) / static_cast<float>(count - 1)), values[i], 1e-3)
                << i << " of " << count;
    }

    const auto one_point = make_lfo_table_from_var(block_of({1.0f}));
    EXPECT_EQ(one_point.table, nullptr);
    EXPECT_EQ(one_point.size, 1);
    // The NaN is read as 0, so halfway between 1 and 0 the table gives 0.5.
    EXPECT_EQ(make_lfo_table_from_var(block_of({1.0f, static_cast<float>(NOT_A_NUMBER)})).table->processSample(0.5f),
              0.5f);
}

} // namespace
} // namespace zent
