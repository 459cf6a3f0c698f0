#pragma once

#include "dsp/analog_adsr.h"
#include "dsp/audio_buffers.h"
#include "dsp/comb_filter.h"
#include "dsp/cosmo_stage.h"
#include "dsp/crunch.h"
#include "dsp/moog_filter.h"
#include "dsp/pan_law.h"

#include <array>

namespace zent {

/// One voice's settings after its grains, for one block.
struct ChainParams {
    bool cosmo_on = false;
    /// 0 up to just below pi.
    float cosmo = 0.0f;
    CosmoMode cosmo_mode = CosmoMode::A;
    FilterMode filter_mode = FilterMode::LP_12;
    float cutoff_hz = 25000.0f;
    float resonance01 = 0.0f;
    float dirt01 = 0.0f;
    CrunchMode crunch_mode = CrunchMode::NONE;
    float crunch01 = 0.0f;
    float comb_hz = 440.0f;
    /// -1 to 1.
    float comb_feedback = 0.0f;
    float comb_wet01 = 0.0f;
    StereoGain bus_1_gain{};
    StereoGain bus_2_gain{};
};

/// A voice's way from its grains to the two buses: DC blocker, cosmo, filter, drive, crunch, comb, envelope and sends.
/// Only `set_sample_rate` allocates.
class VoiceChain {
public:
    VoiceChain();

    void set_sample_rate(double rate);
    /// Silences every stage and takes the settings without ramps, so that nothing is heard of the last note.
    void start_note(const ChainParams& params);
    /// Adds `n` samples to both buses and advances the envelope. `signal` is used up.
    void process(const ChainParams& params, StereoBuffer& signal, AnalogADSR& envelope, StereoBuffer& bus_1,
                 StereoBuffer& bus_2, int n);

    float get_comb_delay_samples() const { return left.comb.get_delay_samples(); }

private:
    struct Channel {
        DcBlocker dc;
        CosmoStage cosmo;
        MoogFilter filter;
        Crunch crunch;
        CombFilter comb;
    };

    struct Send {
        void set_gain(StereoGain gain, bool jump);
        void add(const StereoBuffer& signal, StereoBuffer& bus, int n);

        Ramp left_gain;
        Ramp right_gain;
    };

    void apply_cosmo(const ChainParams& params, StereoBuffer& signal, int n);
    void apply_filter_and_drive(const ChainParams& params, StereoBuffer& signal, int n);
    void apply_crunch(const ChainParams& params, StereoBuffer& signal, int n);
    void apply_comb(const ChainParams& params, StereoBuffer& signal, int n);

    Channel left, right;
    Ramp cosmo_amount, dirt, crunch, comb_wet;
    Send send_1, send_2;
};

} // namespace zent
