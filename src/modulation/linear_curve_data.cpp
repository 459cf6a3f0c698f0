/*
 * Edits, stores and samples a curve made of points. The points in `xs` and `ys` are the source of
 * truth, and `table` is derived from them, so whatever changes a point must call `update_table`
 * before the curve is handed on. Edits work on a copy and leave the original as it was. Moving a
 * point is built from removing and adding one, so it inherits their treatment of end points and of
 * points that share an x.
 */
#include "modulation/linear_curve_data.h"

#include "vocabulary/state_ids.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zent {

namespace {

constexpr int STORED_HEADER_SIZE = 2; // The tag and the number of points.
constexpr int MIN_POINTS = 2;

// Finds the half-open segment that holds `x` and blends its ends. Between (0, 0) and (1, 1), x =
// 0.25 gives a left share of 0.75 and so a value of 0.25. Two points at the same x form no
// segment, which keeps the divisor from being 0.
float value_at(const LinearCurveData& curve, float x) {
    const auto& xs = curve.xs;
    const auto& ys = curve.ys;
    for (int i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i] <= x && x < xs[i + 1]) {
            const float left_share = (x - xs[i + 1]) / (xs[i] - xs[i + 1]);
            return (1.0f - left_share) * ys[i + 1] + left_share * ys[i];
        }
    }
    // The last point belongs to no half-open segment, so x = 1 ends up here.
    return ys.getLast();
}

// False for NaN and the infinities, and also for a finite double too large for a float, which
// keeps the later narrowing in range.
bool is_finite_float(double value) {
    return std::abs(value) <= std::numeric_limits<float>::max();
}

} // namespace

LinearCurveData LinearCurveData::identity() {
    LinearCurveData curve;
    curve.set_identity();
    return curve;
}

void LinearCurveData::set_identity() {
    xs = {0.0f, 1.0f};
    ys = {0.0f, 1.0f};
    update_table();
}

void LinearCurveData::update_table() {
    table.clearQuick();
    for (int i = 0; i < TABLE_SIZE; ++i)
        table.add(value_at(*this, static_cast<float>(i) / (TABLE_SIZE - 1)));
}

LinearCurveData LinearCurveData::from_var(const juce::var& stored) {
    const auto* items = stored.getArray();
    // Reading past the end of a juce::Array gives a default value, so an empty array fails the tag
    // comparison instead of overrunning.
    if (items == nullptr || (*items)[0].toString() != ids::LINEAR_CURVE_ID.toString())
        return identity();

    const int num_points = (items->size() - STORED_HEADER_SIZE) / 2;
    // The division above rounds down, so the parity has to be checked too: 6 items hold 2 points,
    // but 7 would also count as 2 and leave an x without its y.
    if (num_points < MIN_POINTS || items->size() % 2 != 0 || static_cast<double>((*items)[1]) != num_points)
        return identity();

    LinearCurveData curve;
    for (int i = STORED_HEADER_SIZE; i < items->size(); i += 2) {
        const double x = (*items)[i];
        const double y = (*items)[i + 1];
        if (!is_finite_float(x) || !is_finite_float(y))
            return identity();
        curve.xs.add(static_cast<float>(x));
        curve.ys.add(static_cast<float>(y));
    }
    curve.update_table();
    return curve;
}

juce::var LinearCurveData::to_var() const {
    juce::Array<juce::var> items{juce::var(ids::LINEAR_CURVE_ID.toString()), juce::var(xs.size())};
    for (int i = 0; i < xs.size(); ++i)
        items.add(static_cast<double>(xs[i]), static_cast<double>(ys[i]));
    return items;
}

int LinearCurveData::nearest_point(float x, float y) const {
    int nearest = -1;
    float least_distance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < xs.size(); ++i) {
        const float distance = std::abs(xs[i] - x) + std::abs(ys[i] - y);
        // Strictly less, so of several points at equal distance the first one wins.
        if (distance < least_distance) {
            least_distance = distance;
            nearest = i;
        }
    }
    return nearest;
}

// Rebuilds the curve point by point, slipping the new one in where it keeps `xs` ascending. Adding
// (0.5, 0.8) to the identity copies (0, 0), appends the new point as index 1 and then copies (1,
// 1).
LinearCurveEdit LinearCurveData::add_point(float x, float y) const {
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);

    LinearCurveEdit edit;
    const auto append = [&curve = edit.curve](float point_x, float point_y) {
        curve.xs.add(point_x);
        curve.ys.add(point_y);
        return curve.xs.size() - 1;
    };
    for (int i = 0; i < xs.size(); ++i) {
        // Replaces the point instead of adding a second one at the same x; this is also how an end
        // point takes a new height.
        if (xs[i] == x) {
            edit.index = append(x, y);
            continue;
        }
        append(xs[i], ys[i]);
        if (i + 1 < xs.size() && xs[i] < x && x < xs[i + 1])
            edit.index = append(x, y);
    }
    edit.curve.update_table();
    return edit;
}

LinearCurveEdit LinearCurveData::move_point(int index, float x, float y) const {
    // An end point survives this removal, so adding the moved point below leaves it in place and
    // creates a new inner point.
    auto curve = remove_point(index);
    if (x != 0.0f && x != 1.0f)
        return curve.add_point(x, y);

    // The inner point is already gone, so only the height of the end point on that edge changes.
    // The last index comes from the shortened curve, not from this one.
    const int end_point = x == 0.0f ? 0 : curve.ys.size() - 1;
    curve.ys.set(end_point, y);
    curve.update_table();
    return {curve, end_point};
}

LinearCurveData LinearCurveData::remove_point(int index) const {
    auto curve = *this;
    // Also false for an index out of range, such as the -1 of `nearest_point`; the copy is then
    // returned unchanged.
    if (0 < index && index < xs.size() - 1) {
        curve.xs.remove(index);
        curve.ys.remove(index);
        curve.update_table();
    }
    return curve;
}

} // namespace zent
