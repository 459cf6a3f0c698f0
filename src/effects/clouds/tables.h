#pragma once

#include <array>

namespace zent::CloudsFX {

/// The curves that all clouds reverbs share. Every look-up takes a value from 0 to 1. Any thread.
class Tables {
public:
    /// The first call builds them, so it must not come from the audio thread.
    static const Tables& get();

    /// From 0 to 1, rising over two decades or three.
    double r100(double p) const { return look_up(R100, p); }
    double r1000(double p) const { return look_up(R1000, p); }

    double sine(double phase01) const { return sines[static_cast<std::size_t>(phase01 * (SINE_SIZE - 0.00001))]; }

private:
    static constexpr int RESPONSE_STEPS = 4000;
    static constexpr int SINE_SIZE = 32768;
    using Response = std::array<double, RESPONSE_STEPS + 1>;

    Tables();
    static double look_up(const Response& response, double p);

    Response R100;
    Response R1000;
    std::array<double, SINE_SIZE> sines;
};

} // namespace zent::CloudsFX
