#pragma once

#include "dsp/dc_blocker.h"
#include "dsp/delay_line.h"
#include "effects/clouds/diffuser.h"

namespace zent::CloudsFX {

/// One loop of the late reverb: a diffuser and a delay. It is heard after the first of the two and fed back after the
/// second.
class RevLine {
public:
    /// The way back takes this many samples more, at any rate. The decay time does not allow for them.
    static constexpr int RETURN_SAMPLES = 8192;

    RevLine(int sample_rate, FxRandom& random) : delay(random), diffuser(sample_rate, 1, random) {}

    /// Adds what is heard of the line to `sum`.
    void process(std::span<const double> input, Block sum);
    void clear();

    ModDelay delay;
    Diffuser diffuser;
    double feedback = 0.0; ///< Subtracted.
    bool diffuser_first = true;

private:
    FeedbackRing ring{RETURN_SAMPLES};
    DcBlocker dc;
};

} // namespace zent::CloudsFX
