/*
 * Converts between complex spectra and separate magnitudes and phases, element by element, into
 * new matrices of the same shape as the input.
 */
#include "decomposition/spec_matrix.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

template <class Function>
SpecMatrix map_elements(const ComplexSpecMatrix& spectra, Function function) {
    // Sized beforehand, because `std::transform` writes over existing elements and adds none. Both
    // matrices share one storage order, so the flat arrays correspond.
    SpecMatrix result(spectra.rows, spectra.cols);
    std::transform(spectra.values.begin(), spectra.values.end(), result.values.begin(), function);
    return result;
}

} // namespace

SpecMatrix magnitudes(const ComplexSpecMatrix& spectra) {
    return map_elements(spectra, [](std::complex<float> value) { return std::abs(value); });
}

SpecMatrix phases(const ComplexSpecMatrix& spectra) {
    return map_elements(spectra, [](std::complex<float> value) { return std::arg(value); });
}

ComplexSpecMatrix from_polar(const SpecMatrix& magnitude, const SpecMatrix& phase) {
    ComplexSpecMatrix result(magnitude.rows, magnitude.cols);
    for (int row = 0; row < result.rows; ++row) {
        for (int col = 0; col < result.cols; ++col) {
            // The bounds are tested before `phase` is read, so a smaller phase matrix is allowed.
            // Without a phase the result is the magnitude itself, as cos 0 = 1 and sin 0 = 0.
            const float angle = row < phase.rows && col < phase.cols ? phase(row, col) : 0.0f;
            result(row, col) = magnitude(row, col) * std::complex<float>(std::cos(angle), std::sin(angle));
        }
    }
    return result;
}

} // namespace zent
