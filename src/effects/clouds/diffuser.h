#pragma once

#include "effects/clouds/mod_delay.h"

#include <cstdint>

namespace zent::CloudsFX {

/// A Schroeder all-pass around a delay that may swing.
struct AllpassStage : ModDelay {
    using ModDelay::ModDelay;

    void process(Block block);

    double g = 0.0;
    bool modulated = false;
};

/// A chain of all-pass stages, whose delays and swings are spread by a seed. Only construction, `allocate` and `reseed`
/// allocate.
class Diffuser {
public:
    static constexpr int MAX_STAGES = 8;
    static constexpr std::int32_t DEFAULT_SEED = 23456;

    Diffuser(int sample_rate, std::int32_t seed, FxRandom& random);

    /// Makes room for the largest arguments that `set_delay` and `set_mod_amount` will get, and clears.
    void allocate(double max_delay, double max_mod_amount);
    void clear();

    /// Takes up `seed` and `cross`. The delays follow at once; the swings when they are next set.
    void reseed();

    /// Serves only to turn the swings' rate into steps.
    void set_sample_rate(int rate);

    /// The stages get from a tenth of this to all of it.
    void set_delay(int samples);
    void set_feedback(double g);
    void set_modulated(bool modulated);
    void set_mod_amount(double samples);
    void set_mod_rate(double hz);

    void process(Block block);

    int used = 1; ///< How many stages run.
    std::int32_t seed;
    double cross = 0.0;

private:
    int sample_rate;
    int delay = 0;
    double mod_rate_hz = 0.0;
    std::vector<AllpassStage> stages;
    std::vector<double> seeds; ///< For each stage's delay, then for the amounts, then for the rates.
};

} // namespace zent::CloudsFX
