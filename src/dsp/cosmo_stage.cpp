#include "dsp/cosmo_stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zent {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
/// Slightly below pi. Mode B's sound has been made with this value.
constexpr float MODE_B_UPPER_END = 3.1415193f;
/// The least by which the amount stays above -pi, where both modes would divide by zero.
constexpr float MIN_SPAN = PI - 3.1415925f;

/// The two chains' outputs are a quarter cycle apart once the first is delayed by a sample.
constexpr std::array IN_PHASE_COEFFICIENTS{0.4794009f, 0.8762185f, 0.9765975f, 0.9974992f};
constexpr std::array QUADRATURE_COEFFICIENTS{0.1617585f, 0.7330289f, 0.9453496f, 0.9905992f};

} // namespace

float CosmoStage::process(float x) {
    const float in_phase = std::exchange(delayed_in_phase, run(in_phase_chain, IN_PHASE_COEFFICIENTS, x));
    const float quadrature = run(quadrature_chain, QUADRATURE_COEFFICIENTS, x);
    return std::hypot(in_phase, quadrature) * std::cos(warp(std::atan2(quadrature, in_phase)));
}

void CosmoStage::reset() {
    in_phase_chain = quadrature_chain = {};
    delayed_in_phase = 0.0f;
}

float CosmoStage::run(Chain& chain, const std::array<float, 4>& coefficients, float x) {
    for (size_t i = 0; i < chain.size(); ++i) {
        auto& section = chain[i];
        const float y = coefficients[i] * (x + section.y2) - section.x2;
        section = {.x1 = x, .x2 = section.x1, .y1 = y, .y2 = section.y1};
        x = y;
    }
    return x;
}

float CosmoStage::warp(float phase) const {
    // A ramp towards the largest amount can overshoot it by rounding.
    const float span = std::max(amount + PI, MIN_SPAN);
    if (mode == CosmoMode::A) // The result goes into a cosine, so its sign is not restored.
        return std::clamp((std::abs(phase) + amount / 2.0f) * (PI / span), 0.0f, PI);
    return PI * (phase - amount) / (phase < amount ? span : MODE_B_UPPER_END - amount);
}

} // namespace zent
