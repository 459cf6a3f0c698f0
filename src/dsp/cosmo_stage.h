#pragma once

#include <array>

namespace zent {

/// `A` stretches each half of the cycle and rests at its ends; `B` moves the cycle's turning point.
enum class CosmoMode { A, B };

/// Splits one channel into phase and magnitude with a Hilbert pair, warps the phase and puts the two together again.
class CosmoStage {
public:
    float process(float x);
    /// Silences the stage; the settings stay.
    void reset();

    /// From 0 (no warp) down to just above -pi.
    float amount = 0.0f;
    CosmoMode mode = CosmoMode::A;

private:
    struct AllPass {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };
    using Chain = std::array<AllPass, 4>;

    static float run(Chain& chain, const std::array<float, 4>& coefficients, float x);
    float warp(float phase) const;

    Chain in_phase_chain{};
    Chain quadrature_chain{};
    float delayed_in_phase = 0.0f;
};

} // namespace zent
