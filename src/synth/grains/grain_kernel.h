#pragma once

#include "dsp/instruction_set.h"
#include "dsp/pan_law.h"

#include <cstdint>

namespace zent {

/// A run of a grain's output that needs no decisions: its window is one straight line, its reads go one way through the
/// level, and every read lies inside it.
struct GrainSpan {
    /// Positions have 32 bits of index and 32 of fraction: stepping them is exact, and the index is one shift away. A
    /// negative step wraps round, and steps backwards.
    static std::uint64_t to_fixed(double position) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(position * 0x1p32));
    }

    const float* samples;
    bool cubic;
    std::uint64_t position;
    std::uint64_t position_increment;
    float window;
    float window_increment;
    /// A second straight line that the window is multiplied by, where a loop's end fades into its start.
    float fade = 1.0f;
    float fade_increment = 0.0f;
    StereoGain gain;
    float* left;
    float* right;
    int length;
};

/// Walks through a span's read positions.
struct ReadCursor {
    const float* next() {
        const float* at = samples + (position >> 32);
        position += increment;
        return at;
    }

    const float* samples;
    std::uint64_t position;
    std::uint64_t increment;
};

/// Adds a span to its two channels.
using GrainKernel = void (*)(const GrainSpan&);

void mix_span_sse2(const GrainSpan& span);
/// Only where `best_instruction_set` allows it.
void mix_span_avx2(const GrainSpan& span);

} // namespace zent
