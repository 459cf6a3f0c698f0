#pragma once

#include "core/fft.h"
#include "decomposition/spec_matrix.h"

#include <juce_core/juce_core.h>

#include <array>

namespace zent {

/// The short-time Fourier transform. Frame i is centred on sample i * `HOP`, and the inverse of an unchanged
/// spectrogram is the input. One thread at a time.
class Stft {
public:
    static constexpr int ORDER = 10;
    static constexpr int FRAME_LENGTH = 1 << ORDER;
    static constexpr int HOP = FRAME_LENGTH / 2;
    static constexpr int BINS = FRAME_LENGTH / 2 + 1;

    Stft();

    static int frame_count(int num_samples) { return (num_samples + FRAME_LENGTH + HOP - 1) / HOP; }

    /// Unscaled, with `BINS` rows.
    ComplexSpecMatrix forward(const float* samples, int num_samples);
    ComplexSpecMatrix forward(const juce::Array<float>& samples) { return forward(samples.data(), samples.size()); }

    /// Gives `HOP` samples for each frame.
    juce::Array<float> inverse(const ComplexSpecMatrix& spectra);

private:
    RealFft fft{ORDER};

    /// Half a sine, for analysis and synthesis alike: its squares, half a frame apart, add up to 1.
    std::array<float, FRAME_LENGTH> window{};
};

} // namespace zent
