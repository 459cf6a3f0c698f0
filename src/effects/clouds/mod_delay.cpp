#include "effects/clouds/mod_delay.h"

#include "effects/clouds/tables.h"

#include <algorithm>
#include <cmath>

namespace zent::CloudsFX {

ModDelay::ModDelay(FxRandom& random) : phase(static_cast<double>(random.next()) / FxRandom::MAX * 0.98 + 0.01) {}

void ModDelay::allocate(int max_samples) {
    size = max_samples + 2;
    buffer.assign(static_cast<size_t>(size), 0.0);
    write_pos = 0;
    // The last length may not fit the new buffer, so the next read takes a fresh one.
    counter = PERIOD;
}

void ModDelay::clear() {
    std::ranges::fill(buffer, 0.0);
}

void ModDelay::update_modulation() {
    phase += PERIOD * mod_rate;
    if (phase > 1.0)
        phase = std::fmod(phase, 1.0);

    // A sample cannot be read before it is written.
    if (mod_amount >= delay)
        mod_amount = delay - 1;
    const double length = std::max(delay + mod_amount * Tables::get().sine(phase), 1.0);

    whole = static_cast<int>(length);
    frac = length - whole;
    counter = 1;
    jassert(whole < size);
}

void ModDelay::process(Block block) {
    for (double& x : block) {
        const double delayed = read_modulated();
        write(x);
        x = delayed;
    }
}

} // namespace zent::CloudsFX
