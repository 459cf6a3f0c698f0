/*
 * Adds the sound of its grains to a stereo buffer, with the state of each grain spread over the
 * same slot of parallel columns. `add_grain` fills the next free slot; `render` steps positions
 * and phases, reads and mixes for each sample, and after the block folds looping positions back
 * and looks for finished grains. The first `live` slots are in use. Removal moves the last grain
 * into the gap, so a slot number may mean another grain after a render.
 */
#pragma once

#include "synth/grains/grain_list.h"

#include <cmath>
#include <vector>

namespace zent::test {

/// The definition of what `GrainList` plays, in its plainest form: sample by sample, a column for each property, and a
/// pass over all grains for each step. Tests and benchmarks compare the real one with it. It is
/// all in this header, so that the benchmarks compile their baseline with the product's options.
class ReferenceGrainList {
public:
    explicit ReferenceGrainList(int capacity);

    bool add_grain(const Grain& grain, int offset);
    void render(float* left, float* right, int n);

    int count() const { return static_cast<int>(live); }
    int lane_of(int slot) const { return grains[static_cast<size_t>(slot)].lane; }

private:
    float read(size_t slot) const;
    /// A looping grain goes round the loop, or there and back over the sound, unless it steps over all of it at once.
    bool goes_round(size_t slot) const {
        const Grain& grain = grains[slot];
        // The comparison below is strict: with a loop length of 100, an increment of 99.5 goes
        // round but 100 does not, and `read` then gives silence for that grain.
        const double stretch = grain.boundary_mode == BoundaryMode::REFLECT
                                   ? grain.level->turn_end - grain.level->turn_start
                                   : grain.level->loop_length;
        return grain.boundary_mode != BoundaryMode::SILENCE && std::abs(position_increment[slot]) < stretch;
    }
    // With turns at 10 and 110, a reflected round is 200 positions long: 100 forwards, and 100
    // that `read` mirrors.
    double period(size_t slot) const {
        const MonoSample& level = *grains[slot].level;
        return grains[slot].boundary_mode == BoundaryMode::REFLECT ? 2 * (level.turn_end - level.turn_start)
                                                                   : level.loop_length;
    }
    double start(size_t slot) const {
        const MonoSample& level = *grains[slot].level;
        return grains[slot].boundary_mode == BoundaryMode::REFLECT ? level.turn_start : level.loop_start;
    }
    double last_forwards(size_t slot) const { return grains[slot].level->turn_end; }
    /// Before the level or past the end of its loop, a position goes back to the loop's first period.
    double round_the_loop(size_t slot, double p) const {
        const bool is_before_end = grains[slot].boundary_mode == BoundaryMode::REFLECT
                                       ? p <= last_forwards(slot)
                                       : p < grains[slot].level->loop_end();
        // Positions from 0 up to the start of the loop stay as they are, so a grain can play what
        // lies before the loop first.
        if (p >= 0.0 && is_before_end)
            return p;
        // The floor folds from either side. With a start of 100 and a period of 50, 170 becomes
        // 100 + 70 - 50 = 120, and -10 becomes 100 - 110 + 150 = 140.
        return start(slot) + (p - start(slot)) - period(slot) * std::floor((p - start(slot)) / period(slot));
    }
    void remove_finished();
    size_t live = 0;
    std::vector<Grain> grains;
    std::vector<float> attack_increment, decay_increment, phase, window;
    std::vector<float> position_increment, position_frac, value, gain_left, gain_right;
    std::vector<int> position_int;
};

inline ReferenceGrainList::ReferenceGrainList(int capacity) {
    const auto size = static_cast<size_t>(capacity);
    grains.resize(size);
    position_int.resize(size);
    // The columns get their full length here, and nothing resizes them later; a full list refuses
    // further grains.
    for (auto* column : {&attack_increment, &decay_increment, &phase, &window, &position_increment, &position_frac,
                         &value, &gain_left, &gain_right})
        column->resize(size);
}

inline bool ReferenceGrainList::add_grain(const Grain& grain, int offset) {
    if (live == grains.size())
        return false;

    const size_t i = live++;
    grains[i] = grain;
    // A step of 2^-23 is still large enough to change a float between -1 and 1, so a grain with an
    // increment of zero also reaches its end.
    attack_increment[i] = std::max(0x1p-23f, grain.attack_increment);
    decay_increment[i] = std::max(0x1p-23f, grain.decay_increment);
    // `render` steps every grain from the first sample of the block, and before it reads, so the
    // start is moved back by `offset` steps. With a phase of -1, an attack of 0.01 and an offset
    // of 10, the phase starts at -1.1 and the window first opens at sample 10, at -0.99.
    phase[i] = static_cast<float>(grain.phase) - static_cast<float>(offset) * attack_increment[i];
    position_increment[i] = grain.position_increment;
    const double position = grain.position - offset * static_cast<double>(grain.position_increment);
    position_int[i] = static_cast<int>(std::floor(position));
    position_frac[i] = static_cast<float>(position - std::floor(position));
    gain_left[i] = grain.gain.left;
    gain_right[i] = grain.gain.right;
    return true;
}

inline void ReferenceGrainList::render(float* left, float* right, int n) {
    const size_t count = live;
    for (int s = 0; s < n; ++s) {
        for (size_t i = 0; i < count; ++i) {
            position_frac[i] += position_increment[i];
            const int whole = static_cast<int>(position_frac[i]);
            position_int[i] += whole;
            position_frac[i] -= static_cast<float>(whole);
        }
        for (size_t i = 0; i < count; ++i) {
            const float attack = attack_increment[i], decay = decay_increment[i];
            // Up to phase 0 the attack sets the step, after it the decay. The window is 0 at -1, 1
            // at 0 and 0 again at 1; the clamp keeps it at 0 for a phase that an offset has put
            // before -1.
            phase[i] += phase[i] <= 0.0f ? attack : decay;
            window[i] = std::max(0.0f, 1.0f - std::abs(phase[i]));
        }
        for (size_t i = 0; i < count; ++i)
            value[i] = read(i);

        float left_sum = 0.0f, right_sum = 0.0f;
        for (size_t i = 0; i < count; ++i) {
            const float windowed = value[i] * window[i];
            left_sum += windowed * gain_left[i];
            right_sum += windowed * gain_right[i];
        }
        // The sum is added to what the buffers hold, so the caller has to clear them if it wants
        // the grains alone.
        left[s] += left_sum;
        right[s] += right_sum;
    }
    // A looping grain goes on from where its reads went round to.
    for (size_t i = 0; i < count; ++i) {
        if (goes_round(i)) {
            const double p = round_the_loop(i, position_int[i] + static_cast<double>(position_frac[i]));
            position_int[i] = static_cast<int>(std::floor(p));
            position_frac[i] = static_cast<float>(p - std::floor(p));
        }
    }
    remove_finished();
}

inline float ReferenceGrainList::read(size_t slot) const {
    const Grain& grain = grains[slot];
    const MonoSample& level = *grain.level;
    const auto at = [&](int i, float f) {
        const float* x = level.data() + i;
        if (!level.cubic)
            return x[0] + f * (x[1] - x[0]);
        // The cubic form gives x[1] at f = 0 and x[2] at f = 1, so position i of a cubic level
        // sounds the element i + 1 of its data, and needs the elements up to i + 3.
        const float cubic_term = 1.5f * (x[1] - x[2]) + 0.5f * (x[3] - x[0]);
        return ((x[0] - 2.5f * x[1] + 2.0f * x[2] - 0.5f * x[3] + cubic_term * f) * f + 0.5f * (x[2] - x[0])) * f +
               x[1];
    };
    const auto at_position = [&](double p) {
        const double i = std::floor(p);
        // The limit itself is still read, so the data must reach one element past it for a linear
        // level and three for a cubic one.
        return i < 0 || i > level.read_limit ? 0.0f : at(static_cast<int>(i), static_cast<float>(p - i));
    };

    int i = position_int[slot];
    float f = position_frac[slot];
    if (grain.boundary_mode == BoundaryMode::SILENCE)
        return i < 0 || i > level.read_limit ? 0.0f : at(i, f);
    if (!goes_round(slot))
        return 0.0f;
    if (grain.boundary_mode == BoundaryMode::WRAP) {
        // The last positions of a round fade into those before its start.
        const double p = round_the_loop(slot, i + static_cast<double>(f));
        // With a loop length of 100 and a crossfade of 20 that starts at 180, position 190 gives
        // 0.5: half of the sound at 190 and half of that at 90.
        const double incoming = std::max(0.0, (p - level.crossfade_start()) / level.crossfade_length);
        if (incoming <= 0.0)
            return at_position(p);
        return static_cast<float>((1.0 - incoming) * at_position(p) + incoming * at_position(p - level.loop_length));
    }

    // Past the last sound, backwards from it.
    const double last = last_forwards(slot);
    double p = round_the_loop(slot, i + static_cast<double>(f));
    // With the turn at 110, position 130 is read at 90.
    if (p > last)
        p = 2.0 * last - p;
    return p < 0.0 || std::floor(p) > last ? 0.0f : at_position(p);
}

inline void ReferenceGrainList::remove_finished() {
    for (size_t i = 0; i < live; ++i) {
        // A grain that goes round ends by its phase alone. Any other also ends once its position
        // is past the last one that can be read.
        if (phase[i] < 1.0f && (goes_round(i) || position_int[i] <= grains[i].level->read_limit))
            continue;
        const size_t last = --live;
        grains[i] = grains[last];
        position_int[i] = position_int[last];
        // `window` and `value` need no move, as `render` computes them anew for each sample before
        // it uses them.
        for (auto* column : {&attack_increment, &decay_increment, &phase, &position_increment, &position_frac,
                             &gain_left, &gain_right})
            (*column)[i] = (*column)[last];
    }
}

} // namespace zent::test
