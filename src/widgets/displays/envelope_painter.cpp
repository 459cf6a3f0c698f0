/*
 * Turns each segment of an envelope summary into two gradient ellipses, one above the baseline and
 * one as its reflection. `compute_row` needs the row's summary and colour in place and stores
 * finished shapes; `draw_row` only paints those, so a change shows after the next `compute_row`.
 * `render_envelope_image` runs both steps on a painter of its own.
 */
#include "widgets/displays/envelope_painter.h"

#include <algorithm>

namespace zent {
namespace {

constexpr int MIN_SEGMENTS = 3;
constexpr float MAX_DRAWABLE_LEVEL = 100.0f;

/// The width of an ellipse, in segments, where the envelope is flat. A spike is narrower.
constexpr float WIDTH_IN_SEGMENTS = 3.0f;

/// An ellipse reaches across the baseline by this share of its height.
constexpr float OVERLAP = 0.2f;

} // namespace

float drawable_level(float value) {
    // NaN fails the comparison and becomes 0, as negative values do; infinity becomes the maximum.
    return value > 0.0f ? std::min(value, MAX_DRAWABLE_LEVEL) : 0.0f;
}

void EnvelopePainter::compute_row(int row, juce::Rectangle<float> area) {
    auto& [summary, colour, shapes] = rows[static_cast<size_t>(row)];
    shapes.clear();
    // The old shapes are already cleared, so a summary this short leaves the row empty.
    if (summary.segments.size() < MIN_SEGMENTS)
        return;

    const float segment_width = area.getWidth() / static_cast<float>(summary.segments.size());
    const float baseline_y = area.getY() + BASELINE * area.getHeight();

    for (int i = 0; i < summary.segments.size(); ++i) {
        const auto segment = summary.segments[i];
        const float peak = drawable_level(segment.peak);
        const float level = 0.8f * peak;
        // A mean equal to the peak gives 1 and an ellipse three segments wide; a mean of a fifth
        // of the peak gives 0.6 segments. A silent segment gets no width.
        const float flatness = peak > 0.0f ? drawable_level(segment.mean) / peak : 0.0f;
        const float width = flatness * segment_width * WIDTH_IN_SEGMENTS;
        const float x = area.getX() + (static_cast<float>(i) + segment.peak_pos + static_cast<float>(row) / NUM_LANES) *
                                          segment_width;

        // A peak of 1 gives a level of 0.8 and an alpha factor of 0.8. A peak of 0 gives 0.16,
        // which is raised to 0.2.
        const auto core = colour.withMultipliedAlpha(std::clamp((level + 0.2f) * 0.8f, 0.2f, 1.0f));
        const auto edge = core.withMultipliedAlpha(0.05f).withMultipliedSaturation(0.2f);
        const auto shape = [&](float top, float reach) {
            return Shape{{x, top, width, (1.0f + OVERLAP) * reach}, {core, x, baseline_y, edge, x + width, top, true}};
        };

        // For a height of 200 and a peak of 1, the baseline is at 150 and the rise is 120. The
        // upper ellipse runs from 30 to 174, the reflection from 142 to 190, so they overlap
        // around the baseline.
        const float rise = level * BASELINE * area.getHeight();
        const float reflection = level * (1.0f - BASELINE) * area.getHeight();
        shapes.push_back(shape(baseline_y - rise, rise));
        shapes.push_back(shape(baseline_y - OVERLAP * reflection, reflection));
    }
}

void EnvelopePainter::set_row_and_compute(const ActivationSummary& summary, juce::Colour colour,
                                          juce::Rectangle<float> area) {
    rows[0].summary = summary;
    rows[0].colour = colour;
    compute_row(0, area);
}

void EnvelopePainter::draw_row(juce::Graphics& g, int row) const {
    for (const auto& shape : rows[static_cast<size_t>(row)].shapes) {
        // What is too small to see has a gradient of no length, which the renderer would divide by.
        if (shape.bounds.getWidth() < 0.01f || shape.bounds.getHeight() < 0.01f)
            continue;

        g.setGradientFill(shape.fill);
        g.fillEllipse(shape.bounds);
    }
}

juce::Image render_envelope_image(const ActivationSummary& summary, juce::Colour colour) {
    juce::Image image(juce::Image::ARGB, 400, 200, true);
    EnvelopePainter painter;
    painter.set_row_and_compute(summary, colour, image.getBounds().toFloat());

    juce::Graphics g(image);
    painter.draw_row(g, 0);
    return image;
}

} // namespace zent
