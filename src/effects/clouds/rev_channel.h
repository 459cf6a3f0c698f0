#pragma once

#include "effects/clouds/early_taps.h"
#include "effects/clouds/rev_line.h"
#include "effects/clouds/settings.h"

#include <array>

namespace zent::CloudsFX {

/// One channel of the reverb. The early part is the taps and a diffuser; it feeds the late part, parallel lines.
class RevChannel {
public:
    static constexpr int MAX_LINES = 12;
    enum class Side { LEFT, RIGHT };

    RevChannel(Side side, FxRandom& random);

    /// Sizes and clears every buffer. Needed before the first block.
    void set_sample_rate(int rate);

    /// Takes a scaled value. Only the seeds allocate.
    void set_parameter(Setting setting, double value);

    void process(Block block);
    void clear();

    const EarlyTaps& get_taps() const { return taps; }
    /// Those that run.
    std::span<const RevLine> get_lines() const { return std::span(lines).first(line_count); }

private:
    /// The early diffuser reckons its swings at this rate, whatever the real one.
    static constexpr int CONSTRUCTION_RATE = 44100;

    double get(Setting setting) const { return values[static_cast<size_t>(setting)]; }
    double to_samples(double ms) const { return sample_rate * ms / 1000.0; }
    double get_cross() const { return side == Side::RIGHT ? get(Setting::CROSS_SEED) : 0.0; }

    void allocate();
    void reseed_lines();
    void update_lines();
    void update_line_diffusers();

    const Side side;
    int sample_rate = CONSTRUCTION_RATE;
    std::array<double, NUM_SETTINGS> values{};

    EarlyTaps taps;
    Diffuser early;
    std::vector<RevLine> lines;
    size_t line_count = MAX_LINES;
    std::vector<double> line_seeds; ///< For each line's delay, then for the swings' amounts, then for their rates.
};

} // namespace zent::CloudsFX
