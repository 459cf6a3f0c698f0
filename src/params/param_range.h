#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// A continuous range, skewed so that `centre` lies at 0.5.
///
/// A value that came out of convertFrom0to1 survives any number of round trips bit for bit, which JUCE's own skew does
/// not promise. Without that, an undone host parameter comes back a rounding error away from the tree's value, is
/// written back as a new edit, and wipes the redo history.
juce::NormalisableRange<float> make_param_range(float min, float max, float centre);

/// What a number from a state or a patch counts as: `fallback` if it is not finite, else the nearest value in range.
float limit_stored_value(double stored, const juce::NormalisableRange<float>& range, float fallback);

} // namespace zent
