/*
 * Paints one cycle of an LFO shape as a menu item, as a line through evenly spaced samples of its
 * table.
 */
#include "widgets/mod_pages/editors/lfo_table_menu_widget.h"

#include "uikit/look/named_colour.h"

namespace zent {
namespace {

// The phases run from 0 to 299/300, so the table is not asked for phase 1.
constexpr int NUM_POINTS = 300;

// Shares of the height.
constexpr float MARGIN = 0.05f;
constexpr float LINE_THICKNESS = 0.03f;

} // namespace

void LFOTableMenuWidget::getIdealSize(int& width, int& height) {
    width = 100;
    height = 50;
}

void LFOTableMenuWidget::paint(juce::Graphics& g) {
    g.fillAll(NamedColour(isItemHighlighted() ? "shade1" : "panel_back_clr").get());

    const auto height = static_cast<float>(getHeight());
    const auto area = getLocalBounds().toFloat().reduced(0.0f, MARGIN * height);
    const auto point = [&](int index) {
        const float phase = static_cast<float>(index) / NUM_POINTS;
        // Turns a level from -1 to 1 into a height: 1 is at the top, 0 in the middle and -1 at the
        // bottom.
        return area.getRelativePoint(phase, 0.5f - 0.5f * table->processSample(phase));
    };

    juce::Path line;
    line.startNewSubPath(point(0));
    for (int index = 1; index < NUM_POINTS; ++index)
        line.lineTo(point(index));
    g.setColour(NamedColour("shade7").get());
    g.strokePath(line, juce::PathStrokeType(LINE_THICKNESS * height, juce::PathStrokeType::beveled));
}

} // namespace zent
