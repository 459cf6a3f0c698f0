#pragma once

#include "effects/clouds/rev_ctrler.h"
#include "effects/fx.h"

namespace zent {

/// A reverb of early reflections and slowly swinging feedback lines. The user moves four of the engine's settings.
class CloudsReverb : public IFx {
public:
    /// The seed decides only where the swings start.
    explicit CloudsReverb(juce::int64 seed = FxRandom::DEFAULT_SEED) : controller(seed) {}

    void process(const StereoBuffer& input, StereoBuffer& output, int n) override;
    void prepare(double sample_rate) override;
    void reset() override { controller.clear(); }

    const CloudsFX::RevCtrler& get_controller() const { return controller; }

    // All from 0 to 1.
    float early = 0.5f; ///< The level of the early part.
    float lush = 0.5f;  ///< How many lines run.
    float type = 0.5f;  ///< Larger gives shorter lines.
    float size = 0.5f;  ///< The decay time.

private:
    struct AppliedSettings {
        double early = -1.0;
        double lush = -1.0;
        double line_delay = -1.0;
        double size = -1.0;
    };

    void apply_changed_settings();

    CloudsFX::RevCtrler controller;
    AppliedSettings applied;
};

} // namespace zent
