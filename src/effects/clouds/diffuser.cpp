/*
 * Smears a block in place through a chain of allpass stages whose delays and swings differ by
 * seed. The first third of the seeds spreads the delays, the second the swing depths and the last
 * the swing rates. The setters reach unused stages too, so those are up to date when they join the
 * chain.
 */
#include "effects/clouds/diffuser.h"

#include "effects/clouds/seeded_randoms.h"

#include <algorithm>
#include <cmath>

namespace zent::CloudsFX {

namespace {

/// How far a stage's swing differs from the diffuser's.
constexpr double swing_factor(double seed01) {
    return seed01 * 0.3 + 0.85;
}

} // namespace

// With g at 0.5 and a steady delay, a lone 1 leaves at once as -0.5 and, one delay later, as 1 -
// 0.5 * 0.5 = 0.75.
void AllpassStage::process(Block block) {
    for (double& x : block) {
        const double delayed = modulated ? read_modulated() : read_steady();
        const double fed = delayed * g + x;
        write(fed);
        x = delayed - fed * g;
    }
}

Diffuser::Diffuser(int sample_rate, std::int32_t seed, FxRandom& random) : seed(seed), sample_rate(sample_rate) {
    for (int i = 0; i < MAX_STAGES; ++i)
        stages.emplace_back(random);
    reseed();
}

void Diffuser::allocate(double max_delay, double max_mod_amount) {
    // Leaves room for the widest swing: a delay of 100 and a swing of 10 need 111.5, so 112
    // samples.
    for (auto& stage : stages)
        stage.allocate(static_cast<int>(std::ceil(max_delay + swing_factor(1.0) * max_mod_amount)));
}

void Diffuser::clear() {
    for (auto& stage : stages)
        stage.clear();
}

void Diffuser::reseed() {
    seeds = mixed_randoms(seed, 3 * MAX_STAGES, cross);
    // Only the delays follow the new seeds here; swing depths and rates keep their spread until
    // their own setters run.
    set_delay(delay);
}

void Diffuser::set_sample_rate(int rate) {
    sample_rate = rate;
    set_mod_rate(mod_rate_hz);
}

void Diffuser::set_delay(int samples) {
    delay = samples;
    // A seed of 0 gives a tenth of the delay and 1 all of it; at 1000 samples, 0.5 gives 316.
    for (size_t i = 0; i < MAX_STAGES; ++i)
        stages[i].delay = std::max(static_cast<int>(std::pow(10.0, seeds[i]) * 0.1 * delay), 1);
}

void Diffuser::set_feedback(double g) {
    for (auto& stage : stages)
        stage.g = g;
}

void Diffuser::set_modulated(bool modulated) {
    for (auto& stage : stages)
        stage.modulated = modulated;
}

void Diffuser::set_mod_amount(double samples) {
    for (size_t i = 0; i < MAX_STAGES; ++i)
        stages[i].mod_amount = swing_factor(seeds[MAX_STAGES + i]) * samples;
}

void Diffuser::set_mod_rate(double hz) {
    mod_rate_hz = hz;
    for (size_t i = 0; i < MAX_STAGES; ++i)
        stages[i].mod_rate = swing_factor(seeds[2 * MAX_STAGES + i]) * hz / sample_rate;
}

void Diffuser::process(Block block) {
    for (auto& stage : std::span(stages).first(static_cast<size_t>(used)))
        stage.process(block);
}

} // namespace zent::CloudsFX
