#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace zent {

inline constexpr int NUM_LFO_SHAPES = 18;
inline constexpr int LFO_TABLE_POINTS = 500; ///< Of the built-in shapes.

/// One cycle of a wave, over the phases 0..1. Made on the message thread, read on any.
using LfoTable = juce::dsp::LookupTableTransform<float>;

struct SizedLfoTable {
    std::shared_ptr<LfoTable> table; ///< Empty when `size` is below 2.
    int size = 0;
};

/// Empty for an index outside the built-in shapes.
std::shared_ptr<LfoTable> make_lfo_shape_table(int index);

/// A sine; empty for fewer than two points.
std::shared_ptr<LfoTable> make_default_lfo_table(int points = LFO_TABLE_POINTS);

/// The stored form: a block of `count` floats, sampled evenly from phase 0 to phase 1.
juce::var lfo_table_to_var(const std::shared_ptr<LfoTable>& table, int count = LFO_TABLE_POINTS);

/// A void var gives the sine, and anything else that is no block of floats a size of 0.
SizedLfoTable make_lfo_table_from_var(const juce::var& stored);

/// The table that an LFO plays for a stored value: flat at 0 where the value is unusable.
SizedLfoTable make_playable_lfo_table(const juce::var& stored);

} // namespace zent
