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

/// The fraction of a fixed position, as a float.
inline float fraction_of(std::uint32_t low_word) {
    return static_cast<float>(static_cast<std::int32_t>(low_word >> 1)) * 0x1p-31f;
}

template <typename Lanes, bool CUBIC, bool FADES, bool TO_LEFT, bool TO_RIGHT>
void mix_span_as(const GrainSpan span) {
    using Floats = typename Lanes::Floats;
    using Words = typename Lanes::Words;

    // The low words of the positions wrap around by themselves, which leaves the fractions.
    const auto fraction_step = static_cast<std::uint32_t>(span.position_increment);
    Words fractions = static_cast<std::uint32_t>(span.position) + Lanes::INDICES * fraction_step;
    Floats window = span.window + Lanes::to_floats(Lanes::INDICES) * span.window_increment;
    Floats fade = span.fade + Lanes::to_floats(Lanes::INDICES) * span.fade_increment;
    ReadCursor cursor{span.samples, span.position, span.position_increment};

    const int whole_vectors = span.length / Lanes::WIDTH * Lanes::WIDTH;
    for (int i = 0; i < whole_vectors; i += Lanes::WIDTH) {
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
        if constexpr (FADES) {
            value *= fade;
            fade += span.fade_increment * Lanes::WIDTH;
        }

        if constexpr (TO_LEFT)
            Lanes::store(span.left + i, Lanes::load(span.left + i) + value * span.gain.left);
        if constexpr (TO_RIGHT)
            Lanes::store(span.right + i, Lanes::load(span.right + i) + value * span.gain.right);
        fractions += fraction_step * Lanes::WIDTH;
        window += span.window_increment * Lanes::WIDTH;
    }

    // The last few samples one at a time, so that no read goes past the span's end.
    for (int i = whole_vectors; i < span.length; ++i) {
        const float fraction = fraction_of(static_cast<std::uint32_t>(cursor.position));
        const float* x = cursor.next();
        float value =
            CUBIC ? interpolate_cubic(x[0], x[1], x[2], x[3], fraction) : interpolate_linear(x[0], x[1], fraction);
        value *= span.window + static_cast<float>(i) * span.window_increment;
        if constexpr (FADES)
            value *= span.fade + static_cast<float>(i) * span.fade_increment;
        if constexpr (TO_LEFT)
            span.left[i] += value * span.gain.left;
        if constexpr (TO_RIGHT)
            span.right[i] += value * span.gain.right;
    }
}

/// The grains of a stereo source feed one channel each.
template <typename Lanes, bool CUBIC, bool FADES>
void mix_span_to_its_channels(const GrainSpan& span) {
    if (span.gain.right == 0.0f)
        mix_span_as<Lanes, CUBIC, FADES, true, false>(span);
    else if (span.gain.left == 0.0f)
        mix_span_as<Lanes, CUBIC, FADES, false, true>(span);
    else
        mix_span_as<Lanes, CUBIC, FADES, true, true>(span);
}

template <typename Lanes, bool CUBIC>
void mix_span_read_as(const GrainSpan& span) {
    if (span.fade == 1.0f && span.fade_increment == 0.0f)
        mix_span_to_its_channels<Lanes, CUBIC, false>(span);
    else
        mix_span_to_its_channels<Lanes, CUBIC, true>(span);
}

template <typename Lanes>
void mix_span(const GrainSpan& span) {
    if (span.cubic)
        mix_span_read_as<Lanes, true>(span);
    else
        mix_span_read_as<Lanes, false>(span);
}

} // namespace zent
