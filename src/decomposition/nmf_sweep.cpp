/*
 * Runs the H half of an iteration in one pass over V, four frames at a time. For a block,
 * `project_block` forms Wᵀ V, `update_activations` turns it into new activations, and
 * `gather_block` uses those to add to V Hᵀ and measure the error while the block's part of V is
 * still close at hand. W and Wᵀ W stay fixed throughout, so blocks don't depend on each other. V
 * Hᵀ is added onto whatever `v_ht` held before the run.
 */
#include "decomposition/nmf_sweep.h"

#include <cstddef>
#include <vector>

namespace zent {
namespace {

// The loops take whole blocks, so a frame count that is no multiple of this would make the last
// block run past the ends of V and H.
constexpr int BLOCK = NmfSweep::FRAME_MULTIPLE;

/// A vector of floats that may lie anywhere in an array of floats.
template <int WIDTH>
struct Lanes {
    // The lowered alignment permits loads from any float address, and `may_alias` makes the casts
    // from float pointers legal.
    typedef float Vector __attribute__((vector_size(WIDTH * sizeof(float)), aligned(alignof(float)), may_alias));
};

// These are inlined into a function for each instruction set, and so compiled once for each.

/// `wt_v` becomes Wᵀ V of one block of frames, laid out like H.
template <int WIDTH>
[[gnu::always_inline]] inline void project_block(const NmfSweep& sweep, const float* v, float* wt_v) {
    using Vector = typename Lanes<WIDTH>::Vector;
    const std::ptrdiff_t rows = sweep.rows;
    for (int component = 0; component < sweep.components; ++component) {
        const float* w = sweep.w + component * rows;
        Vector sums[BLOCK] = {};
        // There is no loop for leftover rows: the padding makes the row count a multiple of
        // `WIDTH`.
        for (int row = 0; row < rows; row += WIDTH)
            for (int frame = 0; frame < BLOCK; ++frame)
                sums[frame] += *reinterpret_cast<const Vector*>(w + row) *
                               *reinterpret_cast<const Vector*>(v + frame * rows + row);

        for (int frame = 0; frame < BLOCK; ++frame) {
            float sum = 0.0f;
            for (int lane = 0; lane < WIDTH; ++lane)
                sum += sums[frame][lane];
            // Frame by frame, as in H: with 6 components, frame 2 and component 1 land at 2 * 6 +
            // 1 = 13.
            wt_v[frame * sweep.components + component] = sum;
        }
    }
}

/// The multiplicative update of one frame's activations. It uses `wt_v` up.
inline void update_activations(const NmfSweep& sweep, float* wt_v, float* h) {
    const int count = sweep.components;
    for (int component = 0; component < count; ++component) {
        float modelled = 0.0f;
        for (int other = 0; other < count; ++other)
            modelled += sweep.wt_w[other * count + component] * h[other];
        // With h = 2, Wᵀ V = 3 and a modelled value of 6, the new activation is about 1. The guard
        // prevents 0 / 0 in padded frames. An activation of 0 stays 0, as the update only
        // multiplies.
        wt_v[component] = h[component] * wt_v[component] / (modelled + NMF_GUARD);
    }
    // Written back after the loop, because each modelled value must be summed from the old
    // activations.
    for (int component = 0; component < count; ++component)
        h[component] = wt_v[component];
}

/// Adds a block's share to V Hᵀ and returns its squared error. `spread_h` holds each activation as a whole vector.
template <int WIDTH>
[[gnu::always_inline]] inline double gather_block(const NmfSweep& sweep, const float* v, const float* spread_h) {
    using Vector = typename Lanes<WIDTH>::Vector;
    const std::ptrdiff_t rows = sweep.rows;
    const int components = sweep.components;
    // Kept in locals: as far as the compiler knows, a store through a `may_alias` vector could
    // change the fields of `sweep`, which it would then have to load again.
    const float* const all_w = sweep.w;
    float* const all_v_ht = sweep.v_ht;

    Vector squares = {};
    for (int row = 0; row < rows; row += WIDTH) {
        Vector values[BLOCK], residuals[BLOCK];
        for (int frame = 0; frame < BLOCK; ++frame)
            residuals[frame] = values[frame] = *reinterpret_cast<const Vector*>(v + frame * rows + row);

        // After the last component the residuals hold V - W H for these rows. Summing the products
        // of all four frames first means that V Hᵀ is loaded and stored once per component here,
        // not four times.
        for (int component = 0; component < components; ++component) {
            const auto* h = reinterpret_cast<const Vector*>(spread_h) + component * BLOCK;
            const Vector w = *reinterpret_cast<const Vector*>(all_w + component * rows + row);
            Vector products = {};
            for (int frame = 0; frame < BLOCK; ++frame) {
                residuals[frame] -= w * h[frame];
                products += values[frame] * h[frame];
            }
            *reinterpret_cast<Vector*>(all_v_ht + component * rows + row) += products;
        }
        for (int frame = 0; frame < BLOCK; ++frame)
            squares += residuals[frame] * residuals[frame];
    }

    double sum = 0.0;
    for (int lane = 0; lane < WIDTH; ++lane)
        sum += squares[lane];
    return sum;
}

template <int WIDTH>
[[gnu::always_inline]] inline double sweep_blocks(const NmfSweep& sweep) {
    // One padding has to serve both widths in use, 4 and 8.
    static_assert(NmfSweep::ROW_MULTIPLE % WIDTH == 0);
    const std::ptrdiff_t components = sweep.components;
    std::vector<float> wt_v(components * BLOCK);
    std::vector<float> spread_h(components * BLOCK * WIDTH);

    // In double, because the stop rule reads small differences of this sum.
    double squared_error = 0.0;
    for (std::ptrdiff_t first = 0; first < sweep.frames; first += BLOCK) {
        const float* v = sweep.v + first * sweep.rows;
        project_block<WIDTH>(sweep, v, wt_v.data());
        // All four frames need their new activations before `gather_block` runs, since it reads
        // the whole block of `spread_h`.
        for (int frame = 0; frame < BLOCK; ++frame) {
            float* h = sweep.h + (first + frame) * components;
            update_activations(sweep, &wt_v[frame * components], h);
            for (int component = 0; component < components; ++component)
                for (int lane = 0; lane < WIDTH; ++lane)
                    spread_h[(component * BLOCK + frame) * WIDTH + lane] = h[component];
        }
        squared_error += gather_block<WIDTH>(sweep, v, spread_h.data());
    }
    return squared_error;
}

// The inlined templates take on this function's target, so it may run only on a processor with
// AVX2 and FMA.
[[gnu::target("avx2,fma")]] double sweep_avx2(const NmfSweep& sweep) {
    return sweep_blocks<8>(sweep);
}

} // namespace

double NmfSweep::run(InstructionSet instructions) const {
    return instructions == InstructionSet::AVX2 ? sweep_avx2(*this) : sweep_blocks<4>(*this);
}

} // namespace zent
