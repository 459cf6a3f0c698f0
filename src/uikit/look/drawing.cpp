/*
 * Small geometry and painting helpers that keep no state between calls. The two frame painters
 * draw straight into the given graphics context and leave its colour changed. The others turn
 * justification numbers, heights and colours into the values that JUCE's drawing calls take.
 */
#include "uikit/look/drawing.h"

namespace zent {

namespace {

// Places a length of `side` within one axis. For an extent of 10 to 50 and a side of 20, -1 gives
// 10 to 30, 0 gives 20 to 40 and 1 gives 30 to 50. A value such as 0.5 returns 10 to 50, so the
// result of square_in is then not square.
juce::Range<int> justified(juce::Range<int> extent, int side, float justification) {
    if (justification <= -1.0f)
        return extent.withLength(side);
    if (justification >= 1.0f)
        return extent.withStart(extent.getEnd() - side);
    if (justification == 0.0f)
        return juce::Range<int>::withStartAndLength(extent.getStart() + (extent.getLength() - side) / 2, side);
    return extent;
}

} // namespace

void draw_bevel_frame(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour edge, juce::Colour frame) {
    constexpr float THICKNESS = 2.0f;
    const float left = area.getX(), top = area.getY(), right = area.getRight(), bottom = area.getBottom();

    g.setColour(frame);
    g.drawLine(left, bottom - 1.0f, right, bottom - 1.0f, THICKNESS);
    g.drawLine(left, bottom - 1.0f, left, top, THICKNESS);
    g.drawLine(left, top, right, top, THICKNESS);
    g.drawLine(right - 1.0f, top, right - 1.0f, bottom - 1.0f, THICKNESS);

    // The hairline overlaps the heavy line at the bottom and the right, so it has to be drawn
    // second to stay visible.
    g.setColour(edge);
    g.drawLine(left, bottom, right, bottom);
    g.drawLine(right, bottom, right, top);
}

void draw_corner_brackets(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float fraction) {
    const float arm = std::min(area.getWidth(), area.getHeight()) * fraction;
    g.setColour(colour);
    // The arm's sign flips at the right and bottom edges, so that every arm points inwards. An
    // area of 100 by 40 with a fraction of 0.2 gets arms 8 long.
    for (const auto& [x, x_arm] : {std::pair(area.getX(), arm), std::pair(area.getRight(), -arm)}) {
        for (const auto& [y, y_arm] : {std::pair(area.getY(), arm), std::pair(area.getBottom(), -arm)}) {
            g.drawLine(x, y, x + x_arm, y, 1.0f);
            g.drawLine(x, y, x, y + y_arm, 1.0f);
        }
    }
}

juce::Rectangle<int> square_in(juce::Rectangle<int> area, float h_just, float v_just) {
    const int side = std::max(0, std::min(area.getWidth(), area.getHeight()));
    area.setHorizontalRange(justified(area.getHorizontalRange(), side, h_just));
    area.setVerticalRange(justified(area.getVerticalRange(), side, v_just));
    return area;
}

juce::Justification justification_of(float h_just, float v_just) {
    using J = juce::Justification;
    // The comparisons are exact, so -2 centres here, whereas square_in takes it as the near edge.
    const int horizontal = h_just == -1.0f ? J::left : h_just == 1.0f ? J::right : J::horizontallyCentred;
    const int vertical = v_just == -1.0f  ? J::top
                         : v_just == 1.0f ? J::bottom
                         : v_just == 0.0f ? J::verticallyCentred
                                          : J::horizontallyCentred;
    return horizontal | vertical;
}

juce::Font font_for(float area_height, float text_h) {
    return juce::Font(std::max(area_height * text_h, 2.0f));
}

juce::Colour highlighted(juce::Colour colour) {
    return colour.brighter(0.4f);
}

} // namespace zent
