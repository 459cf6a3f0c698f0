#pragma once

#include "core/stereo_samples.h"
#include "decomposition/eigen_conversions.h"
#include "decomposition/stft.h"

namespace zent {

/// The multiplicative updates as a textbook writes them: what `Factorisation` is checked and measured against.
struct ReferenceNmf {
    float iterate() {
        w = w.array() * (v * h.transpose()).array() / ((wh * h.transpose()).array() + 1e-5f);
        h = h.array() * (w.transpose() * v).array() / ((w.transpose() * w * h).array() + 1e-5f);
        wh.noalias() = w * h;
        return (v - wh).norm();
    }

    Eigen::MatrixXf v, w, h;
    Eigen::MatrixXf wh = w * h;
};

/// The V of a sound: 1026 rows, or 513 for its left channel alone.
inline Eigen::MatrixXf spectrogram_of(const StereoSamples& sound, bool both_channels) {
    Stft stft;
    const auto left = to_eigen(magnitudes(stft.forward(sound.left)));
    if (!both_channels)
        return left;
    Eigen::MatrixXf v(2 * left.rows(), left.cols());
    v << to_eigen(magnitudes(stft.forward(sound.right))), left;
    return v;
}

} // namespace zent
