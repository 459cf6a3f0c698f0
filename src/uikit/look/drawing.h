#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zent {

/// A sunken frame: a heavy line in `frame` all round, and a hairline in `edge` at the bottom and the right.
void draw_bevel_frame(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour edge, juce::Colour frame);

/// The selection mark. Each arm is `fraction` of the area's shorter side.
void draw_corner_brackets(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float fraction = 0.2f);

/// The largest square in `area`. On each axis -1 or less is the near edge, 0 the centre and 1 or more the far edge;
/// any other value leaves that axis as it is.
juce::Rectangle<int> square_in(juce::Rectangle<int> area, float h_just = 0.0f, float v_just = 0.0f);

/// -1 is left or top, 0 the centre, 1 right or bottom. Any other value centres horizontally.
juce::Justification justification_of(float h_just, float v_just);

/// The typeface at `text_h` times the height of its area, but at least 2 pixels high.
juce::Font font_for(float area_height, float text_h);

/// The colour of something that is hovered or pressed.
juce::Colour highlighted(juce::Colour colour);

} // namespace zent
