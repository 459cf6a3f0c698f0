#include "widgets/side_bar/patch_thumbnail.h"

#include "core/array_helpers.h"
#include "widgets/displays/envelope_painter.h"

#include <algorithm>

namespace zent {
namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 50;

constexpr float SILENT_PATCH_GAIN = 0.2f;
constexpr float SLOPE_ABOVE_UNITY = 0.5f;
constexpr float UNITY_SCALE = 0.7f;

} // namespace

float thumbnail_scale(float gain, bool all_lanes_silent) {
    if (all_lanes_silent)
        gain += SILENT_PATCH_GAIN;
    if (gain > 1.0f)
        gain = (gain - 1.0f) * SLOPE_ABOVE_UNITY + 1.0f;
    return gain == 0.0f ? 0.0f : std::clamp(gain * UNITY_SCALE, 1e-7f, 4.0f);
}

juce::Image render_patch_thumbnail(const juce::Array<ActivationSummary>& summaries,
                                   const juce::Array<juce::Colour>& colours, const juce::Array<float>& gains) {
    juce::Image image(juce::Image::ARGB, WIDTH, HEIGHT, true);
    juce::Graphics g(image);
    EnvelopePainter painter;
    for (int lane = NUM_LANES - 1; lane >= 0; --lane) {
        const float scale = thumbnail_scale(gains[lane], array_sum(gains) == 0.0f);
        if (!(scale > 0.0f))
            continue;

        auto& row = painter.rows[static_cast<std::size_t>(lane)];
        row.summary = summaries[lane];
        row.colour = colours[lane];
        painter.compute_row(lane, image.getBounds().toFloat());

        const juce::Graphics::ScopedSaveState saved(g);
        g.addTransform(juce::AffineTransform::scale(1.0f, scale, 0.0f, EnvelopePainter::BASELINE * HEIGHT));
        painter.draw_row(g, lane);
    }
    return image;
}

} // namespace zent
