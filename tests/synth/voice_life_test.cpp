/*
 * Plays notes into a synth and checks when its voices start, end and fall silent. A recording
 * modulation source is added to the provider, writes down the synth's calls as short texts and
 * gives them up through take, which also empties the list. Several tests compare the texts in
 * order, so a call that moves to another place in the block shows up. Calls made block by block
 * are left out unless records_blocks is set.
 */
#include "support/params/fake_source.h"
#include "support/synth/synth_rig.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

using juce::MidiMessage;
using test::peak_of;
using testing::ElementsAre;

/// Writes down what it hears.
struct RecordingSource : IModSrc {
    using IModSrc::IModSrc;

    // This entry holds the MIDI channel, while the other voice entries hold the voice index.
    void on_note_on(ModVoice& voice) override { record("note on, channel", voice.midi_channel); }
    void on_note_off(ModVoice& voice) override { record("note off", voice.index); }
    void on_voice_reset(ModVoice& voice) override { record("reset", voice.index); }
    void on_pressure(ModVoice& voice) override { record("pressure", voice.index); }
    void on_pitchbend(ModVoice& voice) override { record("bend", voice.index); }
    void on_timbre(ModVoice& voice) override { record("timbre", voice.index); }
    void on_key_state(ModVoice& voice) override { record("key state", voice.index); }
    void on_controller(int, int controller, int) override { record("controller", controller); }
    // Turns the range of -1 to 1 back into wheel steps from the centre: -1 gives -8192.
    void on_pitch_wheel(float value) override { record("wheel", juce::roundToInt(value * 8192)); }
    void process_block(int n) override { record_block("block", n); }
    void begin_voice_block(ModVoice& voice, int) override { record_block("begin voice", voice.index); }
    void end_voice_block(ModVoice& voice, int) override { record_block("end voice", voice.index); }
    void end_block(int n) override { record_block("end block", n); }

    float global_value() const override {
        record_block("global value", 0);
        return 0.0f;
    }

    float value_for_voice(int voice_index) const override {
        record_block("voice value", voice_index);
        return 0.0f;
    }

    void record(const std::string& call, int number) const { calls.push_back(call + " " + std::to_string(number)); }

    void record_block(const std::string& call, int number) const {
        if (records_blocks)
            record(call, number);
    }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

    bool records_blocks = false;
    // Mutable because the value getters are const and still have to record.
    mutable std::vector<std::string> calls;
};

struct VoiceLife : testing::Test, SynthRig {
    VoiceLife() { provider->add_mod_src(source); }

    // Can use synth, because the SynthRig base is constructed before the members.
    const std::shared_ptr<RecordingSource> source = std::make_shared<RecordingSource>("recorder", synth);
};

TEST_F(VoiceLife, SourcesHearBlocksAndOffsetRefreshesInOrder) {
    modulate(*registry->get("cutoff"), {{source, 1.0f}});
    source->records_blocks = true;

    // An event at sample 100 cuts the block of 256 into parts of 100 and 156. No voice sounds in
    // the first part, so only the global value is asked for there; the second follows the note on
    // and frames voice 0.
    midi.addEvent(MidiMessage::noteOn(5, 60, 1.0f), 100);
    render_block();
    EXPECT_THAT(source->take(),
                ElementsAre("block 100", "global value 0", "end block 100", "note on, channel 5", "voice value 0",
                            "block 156", "begin voice 0", "voice value 0", "end voice 0", "end block 156"));

    // No offset has changed since the last block, so no value is asked for again.
    render_block();
    EXPECT_THAT(source->take(), ElementsAre("block 256", "begin voice 0", "end voice 0", "end block 256"));

    note_off(60, 5);
    render_block(1);
    render_block();
    render_block();
    const auto calls = source->take();
    EXPECT_EQ(calls.front(), "note off 0");
    // A voice that has faded out is reset after its own end call and before the end of the block.
    EXPECT_THAT(std::span(calls).last(3), ElementsAre("end voice 0", "reset 0", "end block 256"));

    render_block(0);
    EXPECT_THAT(source->take(), testing::IsEmpty());
}

TEST_F(VoiceLife, ExpressionReachesItsVoiceAndOnlyTheMasterBendIsTheWheel) {
    send(MidiMessage::pitchWheel(1, 0));
    note_on(60, 2);
    note_on(64, 3);
    send(MidiMessage::channelPressureChange(3, 90));
    send(MidiMessage::controllerEvent(2, 74, 10));
    send(MidiMessage::pitchWheel(3, 16383));
    // Voice 1 is released before the pedal goes down, so the pedal holds only voice 0: that one
    // gets the key state, and voice 1 is reset.
    note_off(64, 3);
    send(MidiMessage::controllerEvent(1, 64, 127));
    render_block();

    EXPECT_THAT(source->take(),
                ElementsAre("wheel -8192", "note on, channel 2", "note on, channel 3", "pressure 1", "controller 74",
                            "timbre 0", "bend 1", "note off 1", "controller 64", "key state 0", "reset 1"));
    // The bend on channel 1 is the global wheel, (0 - 8192) / 8192 = -1, and does not count as a
    // channel bend. Channel 3 gets (16383 - 8192) / 8192.
    EXPECT_EQ(synth.get_pitch_wheel(), -1.0f);
    EXPECT_EQ(synth.get_pitch_bend(1), 0.0f);
    EXPECT_EQ(synth.get_pitch_bend(3), 8191.0f / 8192.0f);
}

TEST_F(VoiceLife, TheSixtyFifthNoteIsNotPlayed) {
    for (int key = 0; key < 65; ++key)
        note_on(key);
    render_block();
    EXPECT_EQ(synth.get_active_voices(), 64);
    EXPECT_EQ(source->take().size(), 64u);

    // Key 64 got no voice, so its release must not end the note of another key.
    note_off(64);
    render(1024);
    EXPECT_EQ(synth.get_active_voices(), 64);
}

TEST_F(VoiceLife, EveryKindOfStopEndsHeldAndReleasedNotesAndTheNextNoteSounds) {
    // The long release keeps the second note alive after its note off, so a stop meets one held
    // and one released voice.
    registry->get_dyn_param(main_envelope, "R")->set_value(10.0f);
    fill_lane(0, tone());

    const std::pair<const char*, std::function<void()>> stops[] = {
        {"reset", [&] { synth.reset(); }},
        {"rate change", [&] { synth.set_sample_rate(44100.0); }},
        {"panic", [&] { synth.reset_all(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        note_on(60);
        note_on(64);
        render_block();
        note_off(64);
        EXPECT_GT(peak_of(render(256).left), 0.01f);
        source->take();

        stop();
        EXPECT_EQ(peak_of(render(256).left), 0.0f);
        EXPECT_EQ(synth.get_active_voices(), 0);
        const auto calls = source->take();
        EXPECT_THAT(calls, testing::IsSupersetOf({"reset 0", "reset 1"}));
        EXPECT_THAT(calls, testing::Not(testing::Contains("note off 1")));
    }

    note_on(60);
    render_block();
    // The loop above has already set 44100, so this call brings no change of rate.
    synth.set_sample_rate(44100.0);
    EXPECT_GT(peak_of(render(256).left), 0.01f) << "Neither the panic before it nor the same rate may end this note.";
}

TEST_F(VoiceLife, TheBlockThatCarriesOutAResetIsFramedForTheSourcesAndSilent) {
    fill_lane(0, tone());
    note_on(60);
    render(512);
    source->take();
    source->records_blocks = true;

    synth.request_voice_resets();
    EXPECT_EQ(peak_of(render(MAX_BLOCK_SIZE).left), 0.0f);
    // A requested reset happens inside the voice's frame, unlike that of a faded voice, which
    // follows the end call.
    EXPECT_THAT(source->take(), ElementsAre("block 256", "begin voice 0", "reset 0", "end voice 0", "end block 256"));
    EXPECT_FALSE(synth.is_voice_sounding(0));
}

TEST_F(VoiceLife, AResetRequestThatOutlivesItsNoteSparesTheNext) {
    note_on(60);
    render_block();
    synth.request_voice_resets();
    // Ends the note while the request is still waiting; the next note then takes the same voice 0.
    synth.reset();

    note_on(62);
    render(512);
    EXPECT_TRUE(synth.is_voice_sounding(0));
}

TEST_F(VoiceLife, ANoteEndsEvenWhileThereIsNoMainEnvelope) {
    note_on(60);
    render(512);
    provider->remove_mod_src(get_object_id(main_envelope));
    // With the envelope gone nothing is left to fade the voice, so the note off alone has to lead
    // to its end.
    note_off(60);
    render(1024);
    EXPECT_EQ(synth.get_active_voices(), 0);
}

TEST(UnpreparedSynth, ANoteNeitherHangsNorSpoilsLaterOnes) {
    SynthRig rig(false);
    rig.fill_lane(0, rig.tone());
    rig.note_on(69);
    EXPECT_LT(peak_of(rig.render(1024).left), 100.0f);

    rig.synth.set_sample_rate(SynthRig::RATE);
    rig.note_on(69);
    // Key 69 is the A at 440 Hz, so anything wrong left over from the first note would show as
    // another pitch.
    EXPECT_NEAR(test::strongest_hz(rig.render(9600).left), 440, 6);
}

} // namespace
} // namespace zent
