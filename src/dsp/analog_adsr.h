#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// The whole shape of one note, for drawing.
struct EnvelopeCurve {
    double sample_rate = 0.0;
    juce::Array<float> samples; ///< One value per sample, after a leading 0.
    int decay_start = 0;
    int sustain_start = 0; ///< Equals `release_start` when the note is released without sustaining.
    int release_start = 0;
    int end = 0;
};

/// An ADSR envelope of one-pole segments. Each segment aims past its end level by a target ratio and stops where it
/// crosses that level: a small ratio bends it strongly, a large one leaves it almost straight.
///
/// Plain data, used on the thread of its holder.
class AnalogADSR {
public:
    enum class State { idle, attack, decay, sustain, release };

    AnalogADSR();

    /// The coefficient with which a full-scale segment takes `rate` samples.
    static double calc_coef(double rate, double ratio);

    void set_attack_rate(double samples);
    void set_decay_rate(double samples);
    void set_release_rate(double samples);
    void set_sustain_level(double level);
    void set_ratio_a(double ratio);
    void set_ratio_dr(double ratio);

    /// Takes the settings of the coming block and recomputes only what they change.
    void update(float attack_s, float decay_s, float sustain_level, float release_s, float new_ratio_a,
                float new_ratio_dr, float new_gain);

    /// Advances by one sample and returns the new output.
    double step() {
        switch (state) {
        case State::attack:
            output = output * attack.coef + attack.base;
            if (output >= 1.0)
                enter(State::decay, 1.0);
            break;
        case State::decay:
            output = output * decay.coef + decay.base;
            if (output <= sustain)
                enter(State::sustain, sustain);
            break;
        case State::release:
            output = output * release.coef + release.base;
            if (output <= 0.0)
                enter(State::idle, 0.0);
            break;
        case State::idle:
        case State::sustain:
            break;
        }
        return output;
    }

    /// Advances by `n` samples, in one leap unless a segment ends among them.
    void process(int n);

    /// Restarts the attack from 0, even while the envelope still sounds.
    void gate_on() { enter(State::attack, 0.0); }
    void gate_off() {
        if (state != State::idle)
            state = State::release;
    }
    void reset() { enter(State::idle, 0.0); }

    bool is_idle() const { return state == State::idle; }
    /// False while the output stands still until the next gate.
    bool is_moving() const { return state != State::idle && state != State::sustain; }

    /// The shape of a note that sustains for `hold_samples`. Allocates.
    static EnvelopeCurve render_curve(double sample_rate, float attack_s, float decay_s, float sustain_level,
                                      int hold_samples, float release_s, float ratio_a, float ratio_dr);

    State state = State::idle;
    double output = 0.0;
    double sample_rate = -1.0; ///< Set by the holder. While it is unknown, every segment takes one sample.
    float gain = 1.0f;         ///< Carried for the holder; `output` does not include it.

private:
    /// The recurrence `output = output * coef + base`.
    struct Segment {
        double rate = 0.0; ///< Samples for a full-scale swing.
        double coef = 0.0;
        double base = 0.0;
        double target = 0.0;

        void set_rate(double samples, double ratio);
        void aim_at(double level);
        double after(int n, double from) const;
    };

    void enter(State next, double level) {
        state = next;
        output = level;
    }
    bool leap(int n);

    Segment attack, decay, release;
    double ratio_a = 0.0;
    double ratio_dr = 0.0;
    double sustain = 0.0;
};

} // namespace zent
