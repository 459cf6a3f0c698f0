#pragma once

#include "dsp/ramp.h"
#include "effects/connection_group.h"
#include "effects/fx.h"

#include <atomic>
#include <memory>

namespace zent {

/// One slot of the rack: an effect with its level, its on switch and its dry/wet mix, which sleeps through silence.
///
/// Copies differ only in their routing and share all else, so the rack can reroute an effect without disturbing it.
/// `process` is for the audio thread, `request_reset` for any; the rest must not overlap with `process`.
class FxHolder {
public:
    struct HolderParams {
        float gain_db = 0.0f;
        float dry_wet = 0.0f; ///< The wet share.
        float on = 1.0f;

        bool sleep_on = false;
        double sleep_seconds = 2.0;
        bool flush_on = false;
        float flush_threshold = 1e-7f;

        /// In samples. At the usual rates these start values have a new slot asleep.
        int input_silence = 100'000;
        int output_silence = 100'000;
        int sleep_threshold = 100'000;

        Ramp on_ramp;
        Ramp gain_ramp;
        Ramp dry_wet_ramp;

        double sample_rate = -1.0;
        std::atomic<bool> reset_pending{false};
    };

    explicit FxHolder(std::shared_ptr<IFx> fx);

    /// Does nothing if the rate is unchanged. Until it has a rate, the effect is not run.
    void prepare(double sample_rate);

    /// Needs an input.
    void process(int n);

    /// The effect is reset at the start of the next block.
    void request_reset() { params->reset_pending = true; }

    void set_input(std::shared_ptr<StereoBuffer> buffer) { input = std::move(buffer); }
    void set_destination(std::shared_ptr<StereoBuffer> buffer, bool add);
    void use_own_output() { set_destination(output, false); }

    /// Stops running the effect once its input and its output have both been silent for this long.
    void enable_sleep(double seconds);

    /// Cuts smaller output samples to 0, so that a tail ends in real silence.
    void enable_flush(float threshold);

    const std::shared_ptr<IFx> fx;
    const std::shared_ptr<ConnectionGroup> connections = std::make_shared<ConnectionGroup>();
    const std::shared_ptr<HolderParams> params = std::make_shared<HolderParams>();

    /// Receives the wet signal, and then the mix unless the slot has another destination.
    const std::shared_ptr<StereoBuffer> output = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);

private:
    float on_target() const { return params->on >= 0.5f ? 1.0f : 0.0f; }
    void update_sleep_threshold();
    void run_unless_asleep(int n);
    void mix_into_destination(int n);

    std::shared_ptr<StereoBuffer> input;
    std::shared_ptr<StereoBuffer> destination = output;
    bool add_to_destination = false;
};

} // namespace zent
