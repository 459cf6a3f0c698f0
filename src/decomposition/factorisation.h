#pragma once

#include "dsp/instruction_set.h"

#include <Eigen/Core>

#include <cstdint>

namespace zent {

/// The source of the starting values. Its seed is fixed, so that a file always gives the same timbres.
class NmfRandom {
public:
    static constexpr std::uint32_t SEED = 1373858591;
    static constexpr int MAX = 32767;

    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>(state >> 16) & MAX;
    }

    /// Values above 0 and up to about 1, drawn column by column.
    Eigen::MatrixXf next_matrix(Eigen::Index rows, Eigen::Index cols);

private:
    std::uint32_t state = SEED;
};

/// Approximates the non-negative matrix V by W H, with multiplicative updates that lower the squared error.
class Factorisation {
public:
    Factorisation(const Eigen::MatrixXf& target, const Eigen::MatrixXf& start_w, const Eigen::MatrixXf& start_h,
                  InstructionSet instructions = best_instruction_set());

    /// Updates W, then H. Returns the Frobenius norm of V - W H.
    float iterate();

    /// W: a column for each component.
    Eigen::MatrixXf templates() const { return w.topRows(rows); }

    /// H: a row for each component.
    Eigen::MatrixXf activations() const { return h.leftCols(frames); }

private:
    Eigen::Index rows;
    Eigen::Index frames;
    InstructionSet instructions;
    Eigen::MatrixXf v, w, h; ///< Padded for `NmfSweep`.
    Eigen::MatrixXf v_ht;    ///< Each iteration gathers it for the next.
};

} // namespace zent
