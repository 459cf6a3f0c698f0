#pragma once

#include "synth/grains/grain_player.h"
#include "synth/poll_countdown.h"
#include "synth/voice.h"
#include "synth/voice_chain.h"

#include <vector>

namespace zent {

class TarvoSynth;

/// Plays the six lanes as grains, and sends their mix through its chain into the synth's buses.
class TarvoVoice final : public Voice {
public:
    static constexpr int MAX_GRAINS = 512;

    explicit TarvoVoice(TarvoSynth& owner);

    void set_sample_rate(double rate) override;

    /// Empty while the voice is idle. Audio thread.
    const GrainList& get_grains() const { return grains; }

private:
    struct LanePlayers {
        int lane;
        GrainPlayer left;
        GrainPlayer right;
    };

    void on_note_started() override;
    void render(int n) override;
    void on_cleared() override;

    void take_lane_sources();
    void render_lanes(int n);
    ChainParams get_chain_params() const;

    TarvoSynth& tarvo;
    GrainList grains{MAX_GRAINS};
    std::vector<LanePlayers> lanes;
    PollCountdown lane_refresh;
    StereoBuffer scratch{MAX_BLOCK_SIZE};
    VoiceChain chain;
};

} // namespace zent
