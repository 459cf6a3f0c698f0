#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "dsp/analog_adsr.h"

namespace zent {

class ParamRegistry;

/// What modulation sources use of a voice. Audio thread.
class ModVoice {
public:
    virtual ~ModVoice() = default;

    /// The note that the voice plays, with its current expression.
    virtual juce::MPENote get_note() const = 0;

    int index = -1;       ///< The key of every per-voice table; set once, when the voice joins the synth.
    int midi_channel = 1; ///< Of the current note; set before the sources hear of the note.
    AnalogADSR amp_env;   ///< Set up and gated by the main envelope source, advanced by the voice.
};

/// What modulation sources read of the synth.
class ModSynth {
public:
    virtual ~ModSynth() = default;

    /// Any thread; never changes.
    virtual int get_voice_count() const = 0;

    /// Whether the voice is playing or sounding out. Any thread.
    virtual bool is_voice_sounding(int voice_index) const = 0;

    /// The latest bend of a member channel, -1..1; 0 for channel 1. Audio thread.
    virtual float get_pitch_bend(int midi_channel) const = 0;

    /// The tempo of the play head. Any thread.
    virtual double get_bpm() const = 0;

    /// Message thread.
    virtual ParamRegistry& get_params() const = 0;
};

} // namespace zent
