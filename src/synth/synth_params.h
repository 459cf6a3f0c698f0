#pragma once

#include "synth/grains/grain_player.h"
#include "synth/voice_chain.h"
#include "vocabulary/product.h"

#include <array>
#include <memory>

namespace zent {

class ParamRegistry;
struct PluginParam;

/// In the order of the "mono_mode" choices.
enum class MonoMode { STEREO, MONO_L, MONO_R };

/// Where a lane's players begin a note.
struct LaneStart {
    bool keep_position;
    float start_pos01;
    bool backward;
};

/// The parameters that shape the voices, looked up once and turned into plain values on request. A `voice` is a
/// voice's index, and brings in its modulation. Any thread may read; nothing locks or allocates.
class SynthParams {
public:
    explicit SynthParams(const ParamRegistry& params);

    bool is_fx_rack_on() const;

    bool is_lane_on(int lane) const;
    MonoMode get_mono_mode(int lane) const;
    /// With the global modulation.
    float get_grain_gain(int lane) const;
    LaneStart get_lane_start(int lane, int voice) const;
    /// All but `split_stereo`, which depends on the source.
    GrainParams get_grain_params(int lane, int voice) const;

    /// In semitones, for bends from -1 to 1.
    float get_bend_semitones(float pitch_wheel, float note_bend) const;
    /// `note` is a MIDI note number with its bends.
    float get_lane_frequency_hz(int lane, int voice, float note) const;
    /// The comb follows the key alone, not its bends.
    ChainParams get_chain_params(int voice, int key) const;

private:
    class Handle {
    public:
        Handle(const ParamRegistry& params, const juce::String& id);
        const PluginParam* operator->() const { return param.get(); }
        bool is_on() const;

    private:
        std::shared_ptr<const PluginParam> param;
    };

    /// A setting that each lane has of its own, unless its link switch makes all follow one value.
    class LaneSetting {
    public:
        LaneSetting(const ParamRegistry& params, const juce::String& name);
        const Handle& operator[](int lane) const { return is_linked.is_on() ? linked : own[static_cast<size_t>(lane)]; }

    private:
        std::vector<Handle> own;
        Handle linked;
        Handle is_linked;
    };

    std::vector<Handle> lane_on;

    LaneSetting grain_size, grain_skew, grain_density, grain_gain, grain_pan, pan_jitter, mono_mode;
    LaneSetting start_pos, loop_1, loop_2, pos_offset, pos_jitter, grain_dir, cycle_mode, cont;
    LaneSetting speed, speed_mode, emit_jitter, length_adjust, grain_sync, pitch, transpose, detune;

    Handle pb_range, glide_range, out_1, out_2, pan_1, pan_2, cosmo_on, cosmo, cosmo_mode;
    Handle fil_mode, cutoff, reso, dirt, crunch, crunch_mode, comb_pitch, comb_fb, comb_wet, fx_rack_on;
};

} // namespace zent
