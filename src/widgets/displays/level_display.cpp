/*
 * Draws a peak meter's level as a row of LEDs. `paint_leds` remembers the level it drew, and the
 * timer, about 30 times a second, asks for a repaint only when the meter's level differs from it.
 * Without a meter just the frame is drawn.
 */
#include "widgets/displays/level_display.h"

#include "processor/peak_meter.h"

namespace zent {
namespace {

constexpr int POLL_MS = 33;

} // namespace

LevelDisplay::LevelDisplay(UiOwner& ui, std::shared_ptr<const PeakMeter> source)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), meter(std::move(source)) {
    add_string_param("active_clr", active_clr);
    add_string_param("inactive_clr", inactive_clr);
    add_string_param("hot_clr", hot_clr);
    add_string_param("clipped_clr", clipped_clr);
    add_string_param("hot_clipped_clr", hot_clipped_clr);
    add_float_param("n_leds", n_leds);
    startTimer(POLL_MS);
}

void LevelDisplay::paint(juce::Graphics& g) {
    if (meter != nullptr)
        paint_leds(g);
    paint_frame(g);
}

void LevelDisplay::paint_leds(juce::Graphics& g) {
    drawn_level = meter->get_display_level();

    const bool clipped = meter->clipped;
    const auto& lit_clr = clipped ? clipped_clr : active_clr;
    const auto& hot_lit_clr = clipped ? hot_clipped_clr : hot_clr;

    const int count = static_cast<int>(n_leds);
    // With 50 LEDs, a level of 0.5 lights LEDs 0 to 24. If 0 dB were at 0.75, the hot zone would
    // begin at 37.5, so at LED 38.
    const float lit_below = static_cast<float>(count) * drawn_level;
    const float hot_from = static_cast<float>(count) * meter->get_zero_db_display_level();
    const auto area = getLocalBounds().toFloat();

    for (int led = 0; led < count; ++led) {
        const auto position = static_cast<float>(led);
        const bool hot = position >= hot_from;
        // Until the output clips, `hot_lit_clr` is `hot_clr`, so lit and unlit LEDs of the hot
        // zone look the same.
        const auto& colour = position < lit_below ? (hot ? hot_lit_clr : lit_clr) : (hot ? hot_clr : inactive_clr);
        // Each LED fills the left half of its slot: 400 pixels and 50 LEDs give slots of 8 and
        // LEDs of 4.
        const float slot_width = area.getWidth() / n_leds;
        g.setColour(colour.get());
        g.fillRect(area.withX(position * slot_width).withWidth(0.5f * slot_width));
    }
}

void LevelDisplay::timerCallback() {
    if (meter != nullptr && meter->get_display_level() != drawn_level)
        repaint();
}

} // namespace zent
