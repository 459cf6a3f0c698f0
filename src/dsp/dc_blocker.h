#pragma once

namespace zent {

/// A first-order high-pass that removes the constant part of a signal.
class DcBlocker {
public:
    static constexpr float POLE = 0.995f;

    float process(float x) {
        y1 = x - x1 + POLE * y1;
        x1 = x;
        return y1;
    }

    void process(float* values, int n) {
        auto state = *this; // `values` could alias the members; a copy stays in registers.
        for (int i = 0; i < n; ++i)
            values[i] = state.process(values[i]);
        *this = state;
    }

    void reset() { x1 = y1 = 0.0f; }

private:
    float x1 = 0.0f;
    float y1 = 0.0f;
};

} // namespace zent
