/*
 * Polls a modulation source about 30 times a second and draws its global value as a bar,
 * repainting only when the value or its polarity has changed. Without a source, the last state
 * stays.
 */
#include "widgets/strips/mod_src_value_widget.h"

#include "modulation/mod_src.h"

#include <algorithm>

namespace zent {
namespace {

constexpr int REFRESH_MS = 33;

} // namespace

ModSrcValueWidget::ModSrcValueWidget(UiOwner& ui_owner, std::shared_ptr<const IModSrc> shown_source)
    : Layoutable(ui_owner, *this), source(std::move(shown_source)) {
    startTimer(REFRESH_MS);
}

void ModSrcValueWidget::timerCallback() {
    if (source == nullptr)
        return;

    const auto drawn = std::pair(value, bipolar);
    value = source->global_value();
    bipolar = source->is_bipolar();
    if (std::pair(value, bipolar) != drawn)
        repaint();
}

void ModSrcValueWidget::paint(juce::Graphics& g) {
    const auto to_x = [this](float fraction) {
        return static_cast<int>(std::min(1.0f, std::max(0.0f, fraction)) * static_cast<float>(getWidth()));
    };
    // With a width of 200, a bipolar -0.5 maps to 0.25, so the bar runs from 50 to 100. between()
    // sorts the ends, which negative values need.
    const auto bar =
        juce::Range<int>::between(to_x(bipolar ? 0.5f : 0.0f), to_x(bipolar ? (value + 1.0f) / 2.0f : value));

    g.setColour(bar_clr.get());
    g.fillRect(bar.getStart(), 0, bar.getLength(), getHeight());
}

} // namespace zent
