/*
 * Turns a position into the value the engine works with, either evenly or along the shared curves;
 * counts and seeds come out whole.
 */
#include "effects/clouds/settings.h"

#include "effects/clouds/tables.h"

#include <cmath>

namespace zent::CloudsFX {

double scale_setting(Setting setting, double p) {
    const auto& tables = Tables::get();

    switch (setting) {
        using enum Setting;
    case TAP_COUNT:
        return 1.0 + std::trunc(49.0 * p);
    case TAP_LENGTH:
        return std::trunc(500.0 * p);
    case EARLY_STAGES:
    case LATE_STAGES:
        // Just under 8, so the eight counts get nearly equal shares and position 1 gives 8, not 9.
        return 1.0 + std::trunc(7.999 * p);
    case EARLY_DELAY:
    case LATE_DELAY:
        return std::trunc(90.0 * p + 10.0);
    case LINE_COUNT:
        return 1.0 + std::trunc(11.999 * p);
    case LINE_DELAY:
        return std::trunc(980.0 * tables.r100(p) + 20.0);
    case LINE_DECAY:
        // From 0.05 s to 60 s, so never zero.
        return 59.95 * tables.r1000(p) + 0.05;
    case EARLY_MOD_AMOUNT:
    case LINE_MOD_AMOUNT:
    case LATE_MOD_AMOUNT:
        return 2.5 * p;
    case EARLY_MOD_RATE:
    case LINE_MOD_RATE:
    case LATE_MOD_RATE:
        return 5.0 * tables.r100(p);
    case TAP_SEED:
    case EARLY_SEED:
    case LINE_SEED:
    case LATE_SEED:
        // The small addend makes up for rounding: a product that lands just below a whole seed
        // would otherwise lose one.
        return std::floor(1'000'000.0 * p + 0.001);
    case TAP_GAIN:
    case DRY_GAIN:
    case AUX_GAIN:
    case EARLY_GAIN:
    case MAIN_GAIN:
        return tables.r100(p);
    case DIFFUSER_FIRST:
        return p >= 0.5 ? 1.0 : 0.0;
    case TAP_DECAY:
    case EARLY_FEEDBACK:
    case LATE_FEEDBACK:
    case CROSS_SEED:
        break;
    }
    return p;
}

} // namespace zent::CloudsFX
