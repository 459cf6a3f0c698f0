/*
 * Lays out echoes from seeded random numbers and mixes them out of one circular buffer. `reseed`
 * draws the numbers and goes on to `update_taps`, which works out positions and gains; `process`
 * only reads the finished list. A changed public field therefore has no effect until one of those
 * two is called.
 */
#include "effects/clouds/early_taps.h"

#include "dsp/audio_buffers.h"
#include "effects/clouds/seeded_randoms.h"

#include <algorithm>
#include <cmath>

namespace zent::CloudsFX {

namespace {

/// Keeps two taps from falling together.
constexpr double MIN_GAP_WEIGHT = 0.1;

} // namespace

void EarlyTaps::allocate(int max_length) {
    // `process` writes a whole block before it reads, so the farthest read lies a block beyond the
    // longest tap.
    buffer.assign(static_cast<size_t>(std::max(max_length, MAX_TAPS) + MAX_BLOCK_SIZE), 0.0);
    write_pos = 0;
}

void EarlyTaps::clear() {
    std::ranges::fill(buffer, 0.0);
}

void EarlyTaps::reseed() {
    seeds = mixed_randoms(seed, 2 * MAX_TAPS, cross);
    update_taps();
}

void EarlyTaps::update_taps() {
    count = std::clamp(count, 1, MAX_TAPS);
    length = std::max<double>(length, count);
    taps.reserve(MAX_TAPS);
    taps.resize(static_cast<size_t>(count));

    // The first tap's weight counts here but makes no gap, so the last tap falls short of
    // `length`.
    double total_weight = 0.0;
    for (size_t i = 0; i < taps.size(); ++i)
        total_weight += seeds[i] + MIN_GAP_WEIGHT;

    taps[0] = {0, 1.0 - gain};
    for (size_t i = 1; i < taps.size(); ++i)
        taps[i].position = taps[i - 1].position + static_cast<int>(length / total_weight * (seeds[i] + MIN_GAP_WEIGHT));

    const double crowd_gain = count == MAX_TAPS ? 0.5 : 1.0;
    for (size_t i = 1; i < taps.size(); ++i) {
        const double fade = std::pow(10.0, -2.0 * decay * taps[i].position / (taps.back().position + 1));
        // Maps a seed of 0.25 to -0.5.
        taps[i].gain = (2.0 * seeds[taps.size() + i] - 1.0) * crowd_gain * fade * gain;
    }
}

void EarlyTaps::process(Block block) {
    const size_t size = buffer.size();
    const size_t start = write_pos;
    for (double& x : block) {
        buffer[write_pos] = x;
        write_pos = write_pos + 1 == size ? 0 : write_pos + 1;
        x = 0.0;
    }

    // Tap by tap, each is at most two straight runs, which the compiler vectorises.
    for (const auto [position, tap_gain] : taps) {
        // Adding `size` first keeps the unsigned difference from wrapping below zero.
        const size_t from = (start + size - static_cast<size_t>(position)) % size;
        const size_t before_wrap = std::min(block.size(), size - from);
        for (size_t i = 0; i < before_wrap; ++i)
            block[i] += buffer[from + i] * tap_gain;
        for (size_t i = before_wrap; i < block.size(); ++i)
            block[i] += buffer[i - before_wrap] * tap_gain;
    }
}

} // namespace zent::CloudsFX
