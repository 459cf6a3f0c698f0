/*
 * Draws a mapping curve and edits it with the mouse. The widget keeps no copy of the curve:
 * painting and editing read it from the tree's property, an edit writes a whole new curve back,
 * and the change signal then causes the repaint. Between press and release it remembers just the
 * index of the dragged point, while the undo transaction stays open.
 */
#include "widgets/mod_pages/editors/linear_curve_widget.h"

#include "state/zent_undo_manager.h"

namespace zent {
namespace {

/// Horizontal plus vertical distance.
constexpr float GRAB_DISTANCE_PX = 20.0f;

} // namespace

LinearCurveWidget::LinearCurveWidget(UiOwner& ui, const juce::ValueTree& tree, const juce::Identifier& curve_property,
                                     ZentUndoManager* undo_manager)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), tree_signals(tree), property(curve_property),
      undo(undo_manager) {
    add_string_param("line_clr", line_clr);
    add_string_param("dot_clr", dot_clr);
    add_string_param("cross_clr", cross_clr);
    add_float_param("dot_size", dot_size);
    add_float_param("thick", thick);

    tree_signals._on_property_changed.connect(this, [this](juce::ValueTree& changed, const juce::Identifier& name) {
        // Changes to other properties, or to another tree, leave the drawing as it is.
        if (changed == tree_signals._tree && name == property)
            repaint();
    });
}

LinearCurveData LinearCurveWidget::read_curve() const {
    return LinearCurveData::from_var(tree_signals._tree[property]);
}

void LinearCurveWidget::write_curve(const LinearCurveData& curve) {
    tree_signals._tree.setProperty(property, curve.to_var(), undo);
}

// One dot smaller than the component, so that a dot at 1 still fits inside. At 200 by 100 the
// default dot is 5 wide, which leaves 195 by 95. The minimum of 1 protects the divisions in
// to_curve.
juce::Rectangle<float> LinearCurveWidget::curve_area() const {
    return {std::max(static_cast<float>(getWidth()) - dot_diameter(), 1.0f),
            std::max(static_cast<float>(getHeight()) - dot_diameter(), 1.0f)};
}

juce::Point<float> LinearCurveWidget::dot_corner(const LinearCurveData& curve, int index) const {
    return curve_area().getRelativePoint(curve.xs[index], 1.0f - curve.ys[index]);
}

// The position is constrained first, so the result stays within 0 to 1 wherever the pointer goes.
// In an area of 195 by 95, (39, 19) becomes (0.2, 0.8).
juce::Point<float> LinearCurveWidget::to_curve(juce::Point<float> position) const {
    const auto area = curve_area();
    const auto inside = area.getConstrainedPoint(position);
    return {inside.x / area.getWidth(), 1.0f - inside.y / area.getHeight()};
}

// The nearest point is found in curve units, but the limit applies in pixels: 12 across and 7 down
// take the point, 12 and 8 do not.
int LinearCurveWidget::point_at(const LinearCurveData& curve, juce::Point<float> position) const {
    const auto target = to_curve(position);
    const int nearest = curve.nearest_point(target.x, target.y);
    const auto distance = dot_corner(curve, nearest) - position;
    return std::abs(distance.x) + std::abs(distance.y) < GRAB_DISTANCE_PX ? nearest : -1;
}

void LinearCurveWidget::paint(juce::Graphics& g) {
    const auto size = getLocalBounds().getBottomRight().toFloat();
    if (show_cross) {
        const auto centre = getLocalBounds().getCentre().toFloat();
        g.setColour(cross_clr.get());
        g.drawLine(0.0f, centre.y, size.x, centre.y);
        g.drawLine(centre.x, 0.0f, centre.x, size.y);
    }

    const auto curve = read_curve();
    const auto dot = [&](int index) {
        return juce::Rectangle(dot_diameter(), dot_diameter()) + dot_corner(curve, index);
    };
    for (int index = 0; index < curve.xs.size(); ++index) {
        g.setColour(dot_clr.get());
        g.fillEllipse(dot(index));
        if (index > 0) {
            g.setColour(line_clr.get());
            g.drawLine({dot(index - 1).getCentre(), dot(index).getCentre()}, size.y * thick);
        }
    }
}

void LinearCurveWidget::mouseDown(const juce::MouseEvent& event) {
    // Without an undo manager dragged_point stays -1, which makes mouseDrag do nothing as well.
    if (undo == nullptr)
        return;

    const auto curve = read_curve();
    dragged_point = point_at(curve, event.position);
    if (dragged_point >= 0) {
        undo->begin_transaction("drag point in mapping curve");
        return;
    }

    const auto target = to_curve(event.position);
    // A negative index means that no point was added, so nothing is written and no transaction
    // begins.
    if (const auto edit = curve.add_point(target.x, target.y); edit.index >= 0) {
        // Begun before the write, so that adding the point and dragging it on are undone together.
        undo->begin_transaction("new point added in mapping curve");
        write_curve(edit.curve);
        dragged_point = edit.index;
    }
}

void LinearCurveWidget::mouseDrag(const juce::MouseEvent& event) {
    if (dragged_point < 0)
        return;

    const auto target = to_curve(event.position);
    const auto edit = read_curve().move_point(dragged_point, target.x, target.y);
    write_curve(edit.curve);
    // The move reports the point's index in the new curve, and the next drag must continue with
    // that one.
    dragged_point = edit.index;
}

void LinearCurveWidget::mouseUp(const juce::MouseEvent&) {
    dragged_point = -1;
    if (undo != nullptr)
        undo->end_transaction();
}

// JUCE calls this after the second mouseUp, so the transaction of the press is already closed.
void LinearCurveWidget::mouseDoubleClick(const juce::MouseEvent& event) {
    const auto curve = read_curve();
    const int point = point_at(curve, event.position);
    if (undo == nullptr || point < 0)
        return;

    undo->begin_transaction("remove point from mapping curve");
    write_curve(curve.remove_point(point));
    undo->end_transaction();
}

} // namespace zent
