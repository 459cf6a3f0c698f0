#pragma once

#include "effects/clouds/mod_delay.h"

#include <cstdint>

namespace zent::CloudsFX {

/// The early reflections: taps at seeded distances, with seeded signs, that fade with distance.
class EarlyTaps {
public:
    static constexpr int MAX_TAPS = 50;

    struct Tap {
        int position; ///< Samples ago.
        double gain;
    };

    EarlyTaps() { reseed(); }

    /// Makes room for a `length` of `max_length`, and clears.
    void allocate(int max_length);
    void clear();

    /// Takes up `seed` and `cross`, and the rest too. Allocates.
    void reseed();
    /// Takes up the other settings.
    void update_taps();

    void process(Block block);

    std::span<const Tap> get_taps() const { return taps; }

    int count = 1;
    double length = 0.0; ///< Samples.
    double gain = 0.0;   ///< Of the reflections; the direct sound gets what is left of 1.
    double decay = 0.0;  ///< At 1 the last tap is 40 dB down.
    std::int32_t seed = 0;
    double cross = 0.0;

private:
    std::vector<double> seeds;
    std::vector<Tap> taps;
    std::vector<double> buffer;
    size_t write_pos = 0;
};

} // namespace zent::CloudsFX
