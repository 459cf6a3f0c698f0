#pragma once

namespace zent {

/// Paces the audio thread's looks for new lane sources.
class PollCountdown {
public:
    static constexpr int INTERVAL_SAMPLES = 2048;

    /// Whether a look is due before `n` more samples. The overshoot is dropped: with blocks of 256, every ninth is.
    bool tick(int n) {
        remaining -= n;
        if (remaining >= 0)
            return false;
        restart();
        return true;
    }

    void restart() { remaining = INTERVAL_SAMPLES; }

private:
    int remaining = INTERVAL_SAMPLES;
};

} // namespace zent
