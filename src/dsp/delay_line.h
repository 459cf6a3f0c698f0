#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace zent {

/// A delay in samples that glides to its target, so that a change bends the pitch like tape instead of clicking.
struct DelayTime {
    static constexpr float UNSET = -1.0f;
    static constexpr float GLIDE_PER_TICK = 0.3f;

    explicit DelayTime(float samples = 0.0f) { apply(samples); }

    /// Takes the magnitude of `samples` as the delay, without touching the glide.
    void apply(float samples) {
        delay = std::abs(samples);
        whole = static_cast<int>(delay);
        frac = delay - static_cast<float>(whole);
    }

    /// The first target is taken at once, later ones are glided to.
    void set_target(float samples) {
        target = samples;
        if (current == UNSET) {
            current = samples;
            apply(samples);
        }
    }

    void tick() {
        if (current > target)
            current = std::max(current - GLIDE_PER_TICK, target);
        else if (current < target)
            current = std::min(current + GLIDE_PER_TICK, target);
        apply(current);
    }

    /// Makes the next target a first one again.
    void forget() { current = target = UNSET; }

    float delay = 0.0f;
    float frac = 0.0f;
    int whole = 0;
    float current = UNSET;
    float target = UNSET;
};

/// A circular buffer of a power-of-two size, read between two samples. Only resizing allocates.
struct DelayLine {
    /// Makes room for `max_ms` and one block more. Old samples stay: clear afterwards.
    void resize(double sample_rate, float max_ms);
    /// Makes room for at least `min_size` samples. Old samples stay.
    void resize_samples(int min_size);
    void clear();

    void write(float x) {
        buffer[static_cast<size_t>(write_pos)] = x;
        write_pos = (write_pos + 1) & mask;
    }

    /// The signal `whole + frac` samples before the newest one. A delay longer than the line wraps around.
    float read(int whole, float frac) const {
        const float newer = buffer[static_cast<size_t>((write_pos - 1 - whole) & mask)];
        const float older = buffer[static_cast<size_t>((write_pos - 2 - whole) & mask)];
        return newer + (older - newer) * frac;
    }

    float read(const DelayTime& time) const { return read(time.whole, time.frac); }

    int size = 4;
    int mask = 3;
    int write_pos = 0;
    std::vector<float> buffer = std::vector<float>(4);
};

/// A ring for feedback across blocks: read a whole block, then write one, and every sample comes back exactly one
/// ring's length later, whatever the block lengths.
class FeedbackRing {
public:
    /// The length is the next power of two.
    explicit FeedbackRing(int min_size) { line.resize_samples(min_size); }

    float read() {
        const float x = line.buffer[static_cast<size_t>(read_pos)];
        read_pos = (read_pos + 1) & line.mask;
        return x;
    }

    void write(float x) { line.write(x); }
    void clear() { line.clear(); }

private:
    DelayLine line;
    int read_pos = 0;
};

} // namespace zent
