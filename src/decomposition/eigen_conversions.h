/*
 * Copies matrices and vectors between the project's own containers and Eigen's. SpecMatrix holds
 * its values row by row and MatrixXf column by column, so the maps name the row-major order and
 * Eigen rearranges the values as it assigns.
 */
#pragma once

#include "decomposition/spec_matrix.h"

#include <Eigen/Core>

// Eigen is slow to compile: only this folder includes it.

namespace zent {

using RowMajorMatrix = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

inline Eigen::MatrixXf to_eigen(const SpecMatrix& matrix) {
    return Eigen::Map<const RowMajorMatrix>(matrix.values.data(), matrix.rows, matrix.cols);
}

inline SpecMatrix from_eigen(const Eigen::MatrixXf& matrix) {
    SpecMatrix result(static_cast<int>(matrix.rows()), static_cast<int>(matrix.cols()));
    Eigen::Map<RowMajorMatrix>(result.values.data(), result.rows, result.cols) = matrix;
    return result;
}

inline juce::Array<float> to_array(const Eigen::VectorXf& vector) {
    return {vector.data(), static_cast<int>(vector.size())};
}

// The row is transposed because `to_array` takes a column vector.
inline juce::Array<float> row_to_array(const Eigen::MatrixXf& matrix, int row) {
    return to_array(matrix.row(row).transpose());
}

} // namespace zent
