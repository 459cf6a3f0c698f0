/*
 * Draws the lanes' images on top of each other, each stretched by its gain and shifted by the
 * common depth. Images are pushed in through `set_lane_image`, gains are pulled from
 * `gains_source` by the timer, and the mouse sets the depth. The component is buffered, so each of
 * these changes has to call `repaint` to become visible.
 */
#include "widgets/displays/wave_display.h"

#include "widgets/displays/envelope_painter.h"
#include "widgets/displays/grain_display.h"

namespace zent {
namespace {

constexpr int POLL_MS = 100;

/// A gain above 1 counts half, so that loud lanes stay in the picture for longer.
float stretch_for_gain(float gain) {
    const float softened = gain > 1.0f ? 1.0f + 0.5f * (gain - 1.0f) : gain;
    // A gain of 1 gives 0.7, and a gain of 2 counts as 1.5 and gives 1.05. The lower limit keeps
    // the scale above zero, so the transform stays invertible.
    return std::clamp(0.7f * softened, 1e-7f, 4.0f);
}

} // namespace

WaveDisplay::WaveDisplay(UiOwner& ui, GrainDisplay& grain_display)
    : Layoutable(ui, static_cast<juce::Component&>(*this)) {
    lane_gains.fill(1.0f);
    grain_display.wave_display = this;

    // The grains above it repaint far more often than the layers change.
    setBufferedToImage(true);
    startTimer(POLL_MS);
}

void WaveDisplay::set_lane_image(int lane, juce::Image image, bool missing_samples) {
    lane_images[static_cast<size_t>(lane)] = std::move(image);
    samples_are_missing = missing_samples;
    repaint();
}

float WaveDisplay::lane_offset() const {
    // At a height of 200 and full depth, with six lanes, this is about 23 pixels.
    return static_cast<float>(getHeight()) * depth / NUM_LANES * 0.7f;
}

juce::Rectangle<float> WaveDisplay::image_area() const {
    // The spread counts one offset more than the last layer is shifted by. The top gives up 0.6 of
    // it although layers rise by half their shift, which leaves some headroom.
    const float spread = NUM_LANES * lane_offset();
    return getLocalBounds().toFloat().withTrimmedRight(spread).withTrimmedTop(0.6f * spread);
}

juce::AffineTransform WaveDisplay::layer_shift(int lane) const {
    const float shift = static_cast<float>(lane) * lane_offset();
    return juce::AffineTransform::translation(shift, -0.5f * shift);
}

void WaveDisplay::paint(juce::Graphics& g) {
    // From back to front, so that lane 0 ends up on top.
    for (int lane = NUM_LANES - 1; lane >= 0; --lane)
        paint_layer(g, lane);
    if (samples_are_missing)
        paint_warning(g);
    paint_frame(g);
}

void WaveDisplay::paint_layer(juce::Graphics& g, int lane) const {
    const auto& image = get_lane_image(lane);
    const float gain = lane_gains[static_cast<size_t>(lane)];
    // Written as a negation so that a NaN gain is skipped as well.
    if (image.isNull() || !(gain > 0.0f))
        return;

    const auto area = image_area();
    const float baseline_y = area.getY() + EnvelopePainter::BASELINE * area.getHeight();
    const juce::Graphics::ScopedSaveState saved(g);
    // The scale is anchored at the baseline, which therefore stays put while the curve grows. The
    // shift must follow it: the other way round, the gain would stretch the layer's vertical
    // offset too.
    g.addTransform(
        juce::AffineTransform::scale(1.0f, stretch_for_gain(gain), 0.0f, baseline_y).followedBy(layer_shift(lane)));
    g.drawImage(image, area);
}

void WaveDisplay::paint_warning(juce::Graphics& g) const {
    const auto plate = image_area().getProportion(juce::Rectangle(0.2f, 0.4f, 0.6f, 0.2f));
    g.setColour(juce::Colours::black.withAlpha(juce::uint8{0xB2}));
    g.fillRect(plate);
    g.setColour(NamedColour("alarm_red").get());
    g.setFont(plate.getHeight());
    g.drawFittedText("MISSING SAMPLES", plate.toNearestIntEdges(), juce::Justification::centred, 1);
}

void WaveDisplay::timerCallback() {
    if (gains_source == nullptr)
        return;

    // Repainting only on a difference lets the buffered image survive the polls in between.
    if (const auto gains = gains_source(); gains != lane_gains) {
        lane_gains = gains;
        repaint();
    }
}

void WaveDisplay::set_depth(float new_depth) {
    depth = std::clamp(new_depth, 0.0f, 1.0f);
    repaint();
}

void WaveDisplay::mouseDown(const juce::MouseEvent&) {
    depth_at_press = depth;
}

void WaveDisplay::mouseDrag(const juce::MouseEvent& event) {
    // Counted from the depth at the press, not from the last one. Upward distances are negative,
    // so dragging up by 50 at a height of 200 adds 0.25.
    if (depth_at_press && getHeight() > 0)
        set_depth(*depth_at_press -
                  static_cast<float>(event.getDistanceFromDragStartY()) / static_cast<float>(getHeight()));
}

void WaveDisplay::mouseUp(const juce::MouseEvent&) {
    depth_at_press.reset();
}

void WaveDisplay::mouseDoubleClick(const juce::MouseEvent&) {
    set_depth(0.0f);
}

} // namespace zent
