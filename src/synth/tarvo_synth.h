#pragma once

#include "core/locked_shared_ptr.h"
#include "dsp/multi_mono_sample.h"
#include "synth/grains/grain_positions.h"
#include "synth/poll_countdown.h"
#include "synth/synth.h"

namespace zent {

class FxRack;
class FxRegistry;
class FxStripState;
class SynthParams;
class TarvoVoice;

/// The instrument: its voices, what they share (the parameters, the lanes' samples, the two buses) and the effects.
class TarvoSynth final : public Synth {
public:
    using SampleSet = std::shared_ptr<const MultiMonoSample>;

    struct LaneSamples {
        SampleSet left;
        /// Empty for a mono source.
        SampleSet right;
    };

    /// Makes one voice for each that the registry keeps offsets for.
    TarvoSynth(std::shared_ptr<ModSrcProvider> provider, const std::shared_ptr<ParamRegistry>& params,
               std::shared_ptr<const Playhead> playhead, std::shared_ptr<FxStripState> fx_strip,
               std::shared_ptr<const FxRegistry> fx_registry);
    ~TarvoSynth() override;

    void reset_all() override;

    /// Publishes a lane's samples, which the audio thread takes at its next poll. An unknown lane is ignored.
    /// Message thread.
    void set_lane_samples(int lane, SampleSet left, SampleSet right);

    /// The lane's grain gain with its global modulation, or 0 while the lane is off. Any thread.
    float get_lane_grain_gain(int lane) const;
    std::array<float, NUM_LANES> get_lane_grain_gains() const;

    /// Filled when the display has raised its `requested` flag.
    const std::shared_ptr<GrainPositions> grain_positions;
    /// How many grains were playing when `grain_positions` was last filled. Any thread.
    int get_grains_total() const { return grains_total; }

    // For the voices, on the audio thread.
    const SynthParams& get_synth_params() const { return *synth_params; }
    const LaneSamples& get_lane_samples(int lane) const { return lanes[static_cast<size_t>(lane)].current; }
    const std::shared_ptr<StereoBuffer> bus_1 = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);
    const std::shared_ptr<StereoBuffer> bus_2 = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);

private:
    struct LaneSlots {
        LockedSharedPtr<const MultiMonoSample> pending_left;
        LockedSharedPtr<const MultiMonoSample> pending_right;
        LaneSamples current;
    };

    void sample_rate_changed(double rate) override;
    void before_render(int n) override;
    void before_voices(int n) override;
    void after_voices(StereoBuffer& out, int n) override;

    void poll_lane_sources(int n);
    void publish_grain_positions();

    const std::unique_ptr<const SynthParams> synth_params;
    const std::shared_ptr<StereoBuffer> rack_out = std::make_shared<StereoBuffer>(MAX_BLOCK_SIZE);
    const std::unique_ptr<FxRack> rack;
    std::vector<const TarvoVoice*> grain_voices;
    std::array<LaneSlots, NUM_LANES> lanes;
    PollCountdown lane_poll;
    std::atomic<int> grains_total{0};
};

} // namespace zent
