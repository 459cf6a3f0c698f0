#pragma once

#include <juce_core/juce_core.h>

#include <complex>

namespace zent {

/// A spectrogram: a row for each bin and a column for each frame, stored row by row.
template <class Value>
struct BasicSpecMatrix {
    BasicSpecMatrix() = default;
    BasicSpecMatrix(int num_rows, int num_cols) : rows(num_rows), cols(num_cols) { values.resize(rows * cols); }

    Value& operator()(int row, int col) { return values.getReference(row * cols + col); }
    Value operator()(int row, int col) const { return values.getUnchecked(row * cols + col); }

    int rows = 0;
    int cols = 0;
    juce::Array<Value> values;
};

using SpecMatrix = BasicSpecMatrix<float>;
using ComplexSpecMatrix = BasicSpecMatrix<std::complex<float>>;

SpecMatrix magnitudes(const ComplexSpecMatrix& spectra);
SpecMatrix phases(const ComplexSpecMatrix& spectra);

/// Has the shape of `magnitude`. Where `phase` has no element, the phase is 0.
ComplexSpecMatrix from_polar(const SpecMatrix& magnitude, const SpecMatrix& phase);

} // namespace zent
