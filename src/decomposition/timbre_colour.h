#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zent {

/// The colour of a magnitude spectrum that reaches from 0 Hz to the Nyquist frequency. The hue is that of the nearest
/// prototypes; a tone is saturated and noise is grey; a low sound is dark. Any thread but the audio thread.
juce::Colour timbre_colour(const juce::Array<float>& spectrum, double sample_rate);

} // namespace zent
