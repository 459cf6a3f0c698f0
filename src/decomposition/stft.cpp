/*
 * Turns a signal into overlapping windowed spectra and adds such spectra up to a signal again.
 * Both directions place their frames with `FrameSpan` and pass them through the one FFT buffer,
 * which is overwritten for each frame.
 */
#include "decomposition/stft.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

/// Where a frame starts in the signal, and which of its positions lie inside the signal.
struct FrameSpan {
    FrameSpan(int frame, int num_samples)
        : start((frame - 1) * Stft::HOP), first(std::max(0, -start)),
          end(std::min(Stft::FRAME_LENGTH, num_samples - start)) {}

    // Negative for frame 0: it starts at -512, so `first` is 512 and the front half of the frame
    // is skipped. For a frame past the signal `end` is not above `first`, and the loops do
    // nothing.
    int start;
    int first;
    int end;
};

} // namespace

Stft::Stft() {
    for (int i = 0; i < FRAME_LENGTH; ++i)
        window[i] = std::sin(static_cast<float>(i) / FRAME_LENGTH * juce::MathConstants<float>::pi);
}

ComplexSpecMatrix Stft::forward(const float* samples, int num_samples) {
    ComplexSpecMatrix spectra(BINS, frame_count(num_samples));
    for (int frame = 0; frame < spectra.cols; ++frame) {
        const FrameSpan span(frame, num_samples);
        const auto work = fft.samples();
        // Clears what the previous frame left, since the loop below writes just the positions
        // inside the signal.
        std::fill(work.begin(), work.end(), 0.0f);
        for (int i = span.first; i < span.end; ++i)
            work[i] = window[i] * samples[span.start + i];

        fft.forward();
        const auto bins = fft.bins();
        for (int bin = 0; bin < BINS; ++bin)
            spectra(bin, frame) = bins[bin];
    }
    return spectra;
}

juce::Array<float> Stft::inverse(const ComplexSpecMatrix& spectra) {
    jassert(spectra.rows == BINS);
    juce::Array<float> samples;
    // The new elements are zeros, which the overlapping frames are then added to.
    samples.resize(spectra.cols * HOP);
    for (int frame = 0; frame < spectra.cols; ++frame) {
        const auto bins = fft.bins();
        for (int bin = 0; bin < BINS; ++bin)
            bins[bin] = spectra(bin, frame);
        fft.inverse();

        const auto work = fft.samples();
        const FrameSpan span(frame, samples.size());
        for (int i = span.first; i < span.end; ++i)
            samples.getReference(span.start + i) += work[i] * window[i];
    }
    return samples;
}

} // namespace zent
