#pragma once

#include "dsp/instruction_set.h"

namespace zent {

/// Added to every divisor of the factorisation, and to its starting values.
inline constexpr float NMF_GUARD = 1e-5f;

/// The part of an iteration that touches all of V, done in one pass so that V is read from memory once. All matrices
/// are stored column by column. Rows and frames are padded with zeros, which stay zeros.
struct NmfSweep {
    static constexpr int ROW_MULTIPLE = 8;
    static constexpr int FRAME_MULTIPLE = 4;

    /// Updates H, gathers V Hᵀ of the new H, and returns the sum of the squares of V - W H.
    double run(InstructionSet instructions) const;

    int rows;
    int frames;
    int components;
    const float* v;    ///< rows x frames
    const float* w;    ///< rows x components
    const float* wt_w; ///< Wᵀ W
    float* h;          ///< components x frames
    float* v_ht;       ///< rows x components; added to
};

} // namespace zent
