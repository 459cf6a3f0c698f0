/*
 * Computes the response curves and one sine cycle once, so that later look-ups only index an
 * array.
 */
#include "effects/clouds/tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zent::CloudsFX {

const Tables& Tables::get() {
    static const Tables tables;
    return tables;
}

Tables::Tables() {
    for (size_t i = 0; i < R100.size(); ++i) {
        const double x = static_cast<double>(i) / RESPONSE_STEPS;
        // Halfway, at x = 0.5, this gives 9 / 99, about 0.09.
        R100[i] = (std::pow(100.0, x) - 1.0) / 99.0;
        R1000[i] = (std::pow(1000.0, x) - 1.0) / 999.0;
    }
    for (size_t i = 0; i < sines.size(); ++i)
        sines[i] = std::sin(static_cast<double>(i) * 2.0 * std::numbers::pi / SINE_SIZE);
}

double Tables::look_up(const Response& response, double p) {
    // Position 1 gives 4000.999 and so the last entry, 4000; the clamp catches positions out of
    // range.
    const auto index = std::clamp(static_cast<int>(p * (RESPONSE_STEPS + 0.999)), 0, RESPONSE_STEPS);
    return response[static_cast<size_t>(index)];
}

} // namespace zent::CloudsFX
