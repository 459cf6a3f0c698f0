#pragma once

#include "synth/grains/grain_kernel.h"

// The grain kernel for any vector width. Each instruction set's file compiles its own copy of these templates, and
// gives them a `Lanes` type with:
//   Floats, Words       vectors of WIDTH floats and of WIDTH unsigned 32-bit integers
//   load, store         unaligned
//   to_floats           of words below 2^31
//   load_two, load_four the neighbouring samples at WIDTH positions, one vector for each neighbour

namespace zent {

template <typename T>
inline T interpolate_linear(T x0, T x1, T fraction) {
    return x0 + fraction * (x1 - x0);
}

/// Catmull-Rom, between `x1` and `x2`. It thus lies one sample ahead of the linear read at the same index.
template <typename T>
inline T interpolate_cubic(T x0, T x1, T x2, T x3, T fraction) {
    const T slope = 0.5f * (x2 - x0);
    const T drop = x1 - x2;
    const T bend = slope + drop;
    const T twist = bend + drop + 0.5f * (x3 - x1);
    return ((twist * fraction - (bend + twist)) * fraction + slope) * fraction + x1;
}

template <typename Lanes, bool CUBIC, bool TO_LEFT, bool TO_RIGHT>
void mix_span_as(const GrainSpan span) {
    using Floats = typename Lanes::Floats;
    using Words = typename Lanes::Words;

    // The low words of the positions wrap around by themselves, which leaves the fractions.
    const auto fraction_step = static_cast<std::uint32_t>(span.position_increment);
    Words fractions = static_cast<std::uint32_t>(span.position) + Lanes::INDICES * fraction_step;
    Floats window = span.window + Lanes::to_floats(Lanes::INDICES) * span.window_increment;
    ReadCursor cursor{span.samples, span.position, span.position_increment};

    for (int i = 0; i < span.length; i += Lanes::WIDTH) {
        const Floats fraction = Lanes::to_floats(fractions >> 1) * 0x1p-31f;
        Floats value;
        if constexpr (CUBIC) {
            Floats x0, x1, x2, x3;
            Lanes::load_four(cursor, x0, x1, x2, x3);
            value = interpolate_cubic(x0, x1, x2, x3, fraction) * window;
        } else {
            Floats x0, x1;
            Lanes::load_two(cursor, x0, x1);
            value = interpolate_linear(x0, x1, fraction) * window;
        }

        if constexpr (TO_LEFT)
            Lanes::store(span.left + i, Lanes::load(span.left + i) + value * span.gain.left);
        if constexpr (TO_RIGHT)
            Lanes::store(span.right + i, Lanes::load(span.right + i) + value * span.gain.right);
        fractions += fraction_step * Lanes::WIDTH;
        window += span.window_increment * Lanes::WIDTH;
    }
}

/// The grains of a stereo source feed one channel each.
template <typename Lanes, bool CUBIC>
void mix_span_to_its_channels(const GrainSpan& span) {
    if (span.gain.right == 0.0f)
        mix_span_as<Lanes, CUBIC, true, false>(span);
    else if (span.gain.left == 0.0f)
        mix_span_as<Lanes, CUBIC, false, true>(span);
    else
        mix_span_as<Lanes, CUBIC, true, true>(span);
}

template <typename Lanes>
void mix_span(const GrainSpan& span) {
    static_assert(GrainSpan::LENGTH_UNIT % Lanes::WIDTH == 0);
    if (span.cubic)
        mix_span_to_its_channels<Lanes, true>(span);
    else
        mix_span_to_its_channels<Lanes, false>(span);
}

} // namespace zent
