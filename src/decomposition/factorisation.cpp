/*
 * Refines a factorisation of V into W H by repeated multiplicative updates. Each `iterate` updates
 * W from the stored V Hᵀ, then lets an NmfSweep work on H and refill that product for the next
 * call.
 */
#include "decomposition/factorisation.h"

#include "decomposition/nmf_sweep.h"

#include <cmath>

namespace zent {
namespace {

// Adds zero rows and columns up to the next multiples: with a multiple of 4, 5 becomes 8 and 4
// stays 4.
Eigen::MatrixXf pad(const Eigen::MatrixXf& matrix, int row_multiple, int col_multiple) {
    const auto round_up = [](Eigen::Index count, int multiple) { return (count + multiple - 1) / multiple * multiple; };
    Eigen::MatrixXf padded =
        Eigen::MatrixXf::Zero(round_up(matrix.rows(), row_multiple), round_up(matrix.cols(), col_multiple));
    padded.topLeftCorner(matrix.rows(), matrix.cols()) = matrix;
    return padded;
}

} // namespace

Eigen::MatrixXf NmfRandom::next_matrix(Eigen::Index rows, Eigen::Index cols) {
    Eigen::MatrixXf matrix(rows, cols);
    for (float& value : matrix.reshaped())
        value = std::abs(static_cast<float>(next()) * 2.0f / MAX - 1.0f) + NMF_GUARD;
    return matrix;
}

// The product needs the padded `v` and `h`, so both must be initialised before it.
Factorisation::Factorisation(const Eigen::MatrixXf& target, const Eigen::MatrixXf& start_w,
                             const Eigen::MatrixXf& start_h, InstructionSet instructions)
    : rows(target.rows()), frames(target.cols()), instructions(instructions),
      v(pad(target, NmfSweep::ROW_MULTIPLE, NmfSweep::FRAME_MULTIPLE)), w(pad(start_w, NmfSweep::ROW_MULTIPLE, 1)),
      h(pad(start_h, 1, NmfSweep::FRAME_MULTIPLE)), v_ht(v * h.transpose()) {}

float Factorisation::iterate() {
    // Grouped as W (H Hᵀ), the product W H is never formed.
    const Eigen::MatrixXf modelled = w * (h * h.transpose());
    // Padded rows of W are zero and remain so, as the update only multiplies them.
    w.array() = w.array() * v_ht.array() / (modelled.array() + NMF_GUARD);

    const Eigen::MatrixXf wt_w = w.transpose() * w;
    // Cleared only now, because the update of W above still needed the old product.
    v_ht.setZero();
    const NmfSweep sweep{.rows = static_cast<int>(v.rows()),
                         .frames = static_cast<int>(v.cols()),
                         .components = static_cast<int>(w.cols()),
                         .v = v.data(),
                         .w = w.data(),
                         .wt_w = wt_w.data(),
                         .h = h.data(),
                         .v_ht = v_ht.data()};
    return static_cast<float>(std::sqrt(sweep.run(instructions)));
}

} // namespace zent
