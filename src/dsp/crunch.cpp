/*
 * Distorts a block in place, adding a shaped copy of each sample to the fading dry one. The two
 * folds share one DC blocker, whose state carries on between blocks until `reset`.
 */
#include "dsp/crunch.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

constexpr float SOFT_DRIVE = 10.0f;
constexpr float HARD_DRIVE = 50.0f;
constexpr float NOISY_DRIVE = 20.0f;
constexpr float BRTZ_DRIVE = 10.0f;
constexpr float LEVEL_CUT = 5.0f;

// The remainders keep the sign of x, so negative input folds differently. That is part of the sound.
float triangle_fold(float x) {
    // Gives -1 at 0, 0 at 1 and 1 at 2, then falls again; below -2 it leaves that range, with 2 at
    // -3.
    return std::abs(std::fmod(x + 2.0f, 4.0f) - 2.0f) - 1.0f;
}

float sawtooth_fold(float x) {
    // 1.5 wraps to -0.5, while -2 stays -2.
    return std::fmod(x + 1.0f, 2.0f) - 1.0f;
}

} // namespace

void Crunch::process(float* values, int n, CrunchMode mode, float amount01) {
    const float dry = std::clamp(1.0f - amount01, 0.0f, 1.0f);
    // Offsets the growing drive. At amount 0.2 this is 0.5 and `dry` is 0.8, so SOFT turns 0.5
    // into 0.4 + 0.5 * tanh(1), about 0.78.
    const float level = 1.0f / (LEVEL_CUT * amount01 + 1.0f);
    const auto add_shaped = [&](float drive, auto shape) {
        for (int i = 0; i < n; ++i)
            values[i] = dry * values[i] + shape(drive * amount01 * values[i]);
    };

    switch (mode) {
    case CrunchMode::NONE:
        return;
    case CrunchMode::SOFT:
        return add_shaped(SOFT_DRIVE, [&](float x) { return std::tanh(x) * level; });
    case CrunchMode::HARD:
        return add_shaped(HARD_DRIVE, [&](float x) { return std::sin(x) * level; });
    case CrunchMode::NOISY:
        return add_shaped(NOISY_DRIVE, [&](float x) { return fold_dc.process(triangle_fold(x) * level); });
    case CrunchMode::BRTZ:
        return add_shaped(BRTZ_DRIVE, [&](float x) { return fold_dc.process(sawtooth_fold(x) * level); });
    }
}

} // namespace zent
