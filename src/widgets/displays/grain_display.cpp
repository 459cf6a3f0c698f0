/*
 * Polls a shared grain store and draws a private copy of it as rings. The timer copies the store
 * once `requested` is clear, waits longer the more grains there are, and asks for a repaint;
 * `request_next` then sets the flag again. `pending` is true from the copy until that request, so
 * the snapshot isn't replaced before it is dealt with.
 */
#include "widgets/displays/grain_display.h"

namespace zent {
namespace {

constexpr int POLL_MS = 50;

/// Many grains are drawn less often.
constexpr int GRAINS_PER_EXTRA_TICK = 500;

constexpr int MIN_ROWS = 15;

/// Counted from the bottom. It puts the first voice on the layers' baseline.
constexpr int ROW_OF_FIRST_VOICE = 3;

} // namespace

GrainDisplay::GrainDisplay(UiOwner& ui, std::shared_ptr<GrainPositions> shared_store)
    : Layoutable(ui, static_cast<juce::Component&>(*this)), store(std::move(shared_store)),
      snapshot(store->lane_capacity) {
    setInterceptsMouseClicks(false, false);
    startTimer(POLL_MS);
}

void GrainDisplay::timerCallback() {
    if (!pending) {
        if (store->requested)
            return;

        snapshot.copy_from(*store);
        pending = true;
        // 1200 grains wait two ticks, about 100 ms; fewer than 500 are repainted in this same
        // tick.
        ticks_to_wait = snapshot.total_count() / GRAINS_PER_EXTRA_TICK;
    }

    // An empty snapshot is still painted once, to remove the rings drawn before. After that, empty
    // ones skip the painting and lead straight to the next request.
    if (ticks_to_wait > 0)
        --ticks_to_wait;
    else if (snapshot.total_count() > 0 || drawn_count != 0)
        repaint();
    else
        request_next();
}

void GrainDisplay::request_next() {
    pending = false;
    store->requested = true;
}

void GrainDisplay::paint(juce::Graphics& g) {
    if (wave_display == nullptr)
        return;

    const auto area = wave_display->image_area();
    // The minimum keeps the row height steady while few voices play. With 15 rows, voice 0 lies
    // 3.75 rows above the bottom, a quarter of the height, and voice 12 wraps round to row 0.
    const int rows = std::max(snapshot.count_voices(), MIN_ROWS);
    const float row_height = area.getHeight() / static_cast<float>(rows);

    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const auto layer = area.transformedBy(wave_display->layer_shift(lane));
        for (const auto& grain : snapshot.get_lane(lane)) {
            const auto row = static_cast<float>((grain.voice + ROW_OF_FIRST_VOICE) % rows);
            const juce::Point centre(layer.getX() + layer.getWidth() * grain.position + 0.5f * row_height,
                                     layer.getBottom() - (row + 0.75f) * row_height);
            // The lower limit keeps very quiet grains visible. At full strength a ring is two rows
            // high.
            const float strength = std::clamp(grain.amplitude, 0.1f, 1.0f);
            const float diameter = 2.0f * strength * row_height;
            g.setColour(juce::Colours::white.withAlpha(strength));
            g.drawEllipse(juce::Rectangle(diameter, diameter).withCentre(centre), 0.1f * row_height);
        }
    }

    drawn_count = snapshot.total_count();
    // A paint can also come when nothing is pending, for instance when a window is uncovered; it
    // then redraws the old snapshot without another request.
    if (pending)
        request_next();
}

} // namespace zent
