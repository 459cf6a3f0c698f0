#pragma once

#include "modulation/sources/mapped_source.h"
#include "modulation/voice_values.h"

namespace zent {

/// A source that follows one dimension of each voice's note. A voice keeps its value after the note has ended.
class NoteModSrc : public MappedModSrc {
public:
    using MappedModSrc::MappedModSrc;

    void on_note_on(ModVoice& voice) override { follow(voice); }

    float value_for_voice(int voice_index) const override;
    float global_value() const override;

protected:
    virtual float read(const ModVoice& voice) const = 0;
    void follow(const ModVoice& voice) { raw_values.set(voice.index, read(voice)); }

    VoiceValues raw_values{synth.get_voice_count()};
};

/// The note-on velocity.
class ModSrcStrike final : public NoteModSrc {
public:
    using NoteModSrc::NoteModSrc;

private:
    float read(const ModVoice& voice) const override { return voice.get_note().noteOnVelocity.asUnsignedFloat(); }
};

class ModSrcPressure final : public NoteModSrc {
public:
    using NoteModSrc::NoteModSrc;
    void on_pressure(ModVoice& voice) override { follow(voice); }

private:
    float read(const ModVoice& voice) const override { return voice.get_note().pressure.asUnsignedFloat(); }
};

/// The timbre dimension of MPE.
class ModSrcSlide final : public NoteModSrc {
public:
    using NoteModSrc::NoteModSrc;
    void on_timbre(ModVoice& voice) override { follow(voice); }

private:
    float read(const ModVoice& voice) const override { return voice.get_note().timbre.asUnsignedFloat(); }
};

/// The note-off velocity; 0 while the key is held.
class ModSrcLift final : public NoteModSrc {
public:
    using NoteModSrc::NoteModSrc;
    void on_note_on(ModVoice& voice) override { raw_values.set(voice.index, 0.0f); }
    void on_note_off(ModVoice& voice) override { follow(voice); }

private:
    float read(const ModVoice& voice) const override { return voice.get_note().noteOffVelocity.asUnsignedFloat(); }
};

/// The bend of the note's own member channel.
class ModSrcGlide final : public NoteModSrc {
public:
    using NoteModSrc::NoteModSrc;
    void on_pitchbend(ModVoice& voice) override { follow(voice); }
    bool is_bipolar() const override { return true; }

private:
    float read(const ModVoice& voice) const override { return synth.get_pitch_bend(voice.midi_channel); }
};

juce::ValueTree make_strike_tree();
juce::ValueTree make_pressure_tree();
juce::ValueTree make_slide_tree();
juce::ValueTree make_lift_tree();
juce::ValueTree make_glide_tree();

} // namespace zent
