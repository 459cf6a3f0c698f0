#pragma once

#include "effects/fx_random.h"

#include <span>
#include <vector>

namespace zent::CloudsFX {

/// The samples of one block, at most `MAX_BLOCK_SIZE`. The reverb's stages work on it in place.
using Block = std::span<double>;

/// A delay whose length swings slowly around `delay`. Only `allocate` allocates.
class ModDelay {
public:
    /// The swing starts at a random phase.
    explicit ModDelay(FxRandom& random);

    /// Makes room for `delay` plus `mod_amount` to reach `max_samples`, and clears.
    void allocate(int max_samples);
    void clear();

    void process(Block block);

    // Sample by sample: one read, then one write.
    double read_steady() const { return written_ago(delay); }
    double read_modulated() {
        if (counter++ == PERIOD)
            update_modulation();
        return written_ago(whole) * (1.0 - frac) + written_ago(whole + 1) * frac;
    }
    void write(double x) {
        buffer[static_cast<size_t>(write_pos)] = x;
        if (++write_pos == size)
            write_pos = 0;
    }

    int delay = 1;           ///< Samples, at least 1.
    double mod_amount = 0.0; ///< Samples.
    double mod_rate = 0.0;   ///< Cycles per sample.

private:
    /// The length moves once in so many samples.
    static constexpr int PERIOD = 8;

    void update_modulation();

    double written_ago(int samples) const {
        const int index = write_pos - samples;
        return buffer[static_cast<size_t>(index < 0 ? index + size : index)];
    }

    std::vector<double> buffer;
    int size = 0;
    int write_pos = 0;

    double phase;
    int counter = PERIOD;
    int whole = 0;
    double frac = 0.0;
};

} // namespace zent::CloudsFX
