/*
 * Draws a curve and lets the mouse redraw it in straight segments. A press copies the curve into a
 * stroke, each drag and the release write a segment into that copy, and the release hands it to
 * `on_commit`. Painting shows the stroke's copy while there is one and the set curve otherwise, so
 * an edit stays visible only if the owner passes it back through `set_curve`. Painting and mouse
 * input share `zero_line_y`, `y_base` and `y_scale`; a change to one side must be matched in the
 * other, or the curve leaves the pointer.
 */
#include "widgets/displays/activation_display.h"

#include "widgets/displays/envelope_painter.h"

namespace zent {
namespace {

constexpr int MAX_CURVE_POINTS = 1000;

/// A thickness of 1 is one pixel at this size.
constexpr float REFERENCE_SIZE = 300.0f;

/// The image leaves room above a level of 1; this makes it reach the curve.
constexpr float IMAGE_STRETCH = 1.2f;

} // namespace

ActivationDisplay::ActivationDisplay(UiOwner& ui, int loop_poll_rate_hz)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), LoopPosUpdater(loop_poll_rate_hz) {
    add_string_param("env_clr", env_clr);
    add_string_param("env_clr_off", env_clr_off);
    add_string_param("center_line_clr", center_line_clr);
    add_string_param("pos_clr", pos_clr);
    add_string_param("loop_clr", loop_clr);
    add_float_param("alpha_off", alpha_off);
    add_float_param("y_base", y_base);
    add_float_param("y_scale", y_scale);
    add_float_param("thick", thick);
    add_float_param("pos_line_thick", pos_line_thick);
}

void ActivationDisplay::set_curve(const Activation& new_curve) {
    curve = new_curve;
    repaint();
}

void ActivationDisplay::set_on(bool now_on) {
    on = now_on;
    repaint();
}

void ActivationDisplay::set_image(juce::Image new_image) {
    image = std::move(new_image);
    repaint();
}

// Truncating puts the line on a whole pixel: a height of 101 and a base of 0.75 give 101 - 25 =
// 76.
float ActivationDisplay::zero_line_y() const {
    const auto height = static_cast<float>(getHeight());
    return height - std::trunc((1.0f - y_base) * height);
}

juce::Point<float> ActivationDisplay::to_curve(juce::Point<float> position) const {
    const float room = y_base * static_cast<float>(getHeight());
    // With a height of 200 and the default base and scale, the zero line is at 150 and a value of
    // 1 takes 120 pixels, so y = 30 gives 1. A base of 0 leaves no room to divide by.
    const float value = room > 0.0f ? (zero_line_y() - position.y) / (room * y_scale) : 1.0f;
    // The top of the component stands for 1 / y_scale, 1.25 by default, so a stroke can go above 1
    // but not beyond what is visible.
    return {std::clamp(position.x / static_cast<float>(std::max(getWidth(), 1)), 0.0f, 1.0f),
            std::clamp(value, 0.0f, 1.0f / y_scale)};
}

void ActivationDisplay::paint(juce::Graphics& g) {
    if (getLocalBounds().isEmpty())
        return;

    if (get_loop_pos().is_valid())
        paint_loop(g);
    if (image.isValid())
        paint_image(g);
    if (center_line) {
        g.setColour(center_line_clr.get());
        g.fillRect(0, getHeight() / 2, getWidth(), 1);
    }
    paint_curve(g);
}

void ActivationDisplay::paint_loop(juce::Graphics& g) const {
    const auto& pos = get_loop_pos();
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The modulated ends may come in either order; `between` sorts them.
    const auto loop = juce::Range<float>::between(width * pos.loop_1_modulated, width * pos.loop_2_modulated);

    g.setColour(loop_clr.get());
    g.fillRect(juce::Rectangle(loop.getStart(), 0.0f, loop.getLength(), height).reduced(0.0f, 1.0f));

    const float start_x = width * pos.start_modulated;
    g.setColour(pos_clr.get());
    g.drawLine(start_x, 0.0f, start_x, height, width / REFERENCE_SIZE * pos_line_thick);
    for (const float x : {loop.getStart(), loop.getEnd()})
        g.drawLine(x, 1.0f, x, height - 2.0f);
}

void ActivationDisplay::paint_image(juce::Graphics& g) const {
    const auto bounds = getLocalBounds().toFloat();
    // Restores the transform afterwards, which would otherwise also move the centre line and the
    // curve.
    const juce::Graphics::ScopedSaveState saved(g);
    g.setColour(juce::Colours::white.withAlpha(on ? 1.0f : std::clamp(alpha_off, 0.0f, 1.0f)));
    // Scaling about the zero line keeps that line in place while the image grows or shrinks around
    // it.
    g.addTransform(juce::AffineTransform::scale(1.0f, y_scale * IMAGE_STRETCH, 0.0f, bounds.getHeight() * y_base));
    g.drawImage(image, bounds);
}

void ActivationDisplay::paint_curve(juce::Graphics& g) const {
    const auto& shown = stroke ? stroke->edited : curve;
    const float room = std::trunc(y_base * static_cast<float>(getHeight()));
    // One point for each pixel of width, up to the limit.
    const int num_points = std::min(getWidth(), MAX_CURVE_POINTS);
    const auto point = [&](int i) {
        const float x01 = static_cast<float>(i) / static_cast<float>(num_points);
        return juce::Point(x01 * static_cast<float>(getWidth()),
                           zero_line_y() - drawable_level(shown.value_at(x01)) * room * y_scale);
    };

    juce::Path line;
    line.startNewSubPath(point(0));
    for (int i = 1; i < num_points; ++i)
        line.lineTo(point(i));

    g.setColour((on ? env_clr : env_clr_off).get());
    g.strokePath(line, juce::PathStrokeType(room * thick / REFERENCE_SIZE, juce::PathStrokeType::beveled));
}

void ActivationDisplay::mouseDown(const juce::MouseEvent& event) {
    // The anchor starts at the press itself, so the first segment has no width. A click without a
    // drag is still committed on release.
    stroke = Stroke{curve, event.position};
    edit_segment(event);
}

void ActivationDisplay::mouseDrag(const juce::MouseEvent& event) {
    if (stroke)
        edit_segment(event);
}

void ActivationDisplay::mouseUp(const juce::MouseEvent& event) {
    if (!stroke)
        return;

    edit_segment(event);
    // The stroke is emptied before the callback, so `on_commit` can set the curve and repaint
    // without the old copy hiding it.
    const auto finished = std::exchange(stroke, std::nullopt);
    if (on_commit != nullptr)
        on_commit(finished->edited);
}

void ActivationDisplay::edit_segment(const juce::MouseEvent& event) {
    auto left = to_curve(event.position);
    auto right = to_curve(stroke->anchor);
    // Whole points are swapped, so each level stays with its position when the mouse moves left.
    if (right.x < left.x)
        std::swap(left, right);

    stroke->edited = stroke->edited.with_segment(left.x, left.y, right.x, right.y);
    // Moving the anchor along joins the segments into a freehand line. With a modifier held it
    // stays, and each event draws a straight line from it to the mouse.
    if (!has_fine_modifier(event.mods))
        stroke->anchor = event.position;
    repaint();
}

} // namespace zent
