/*
 * Plays notes through a hosted plug-in and measures the audio: the strongest frequency for pitch,
 * peaks for level, and the amplitude at one frequency for filtering and modulation. A test changes
 * a setting or the state that its author model saves, hands it to the plug-in and renders; some
 * also read the stored state back. Sources made from recordings must be ready in their lanes
 * before a note is played, so loading them waits for that.
 */
#include "core/tree_helpers.h"
#include "decomposition/audio_import.h"
#include "decomposition/tarvo_nmf.h"
#include "modulation/modulation_registry.h"
#include "params/dyn_params.h"
#include "storage/tree_reader.h"
#include "support/audio_files.h"
#include "support/plugin/hosted_sound.h"
#include "support/plugin/start_patch.h"

#include <cmath>

namespace zent {
namespace {

using juce::MidiMessage;
using test::amplitude_at;
using test::peak_of;
using test::strongest_hz;

/// Grains come ten times a second, which spreads a tone over lines 10 Hz apart.
constexpr int PITCH_TOLERANCE_HZ = 6;
constexpr int HALF_BEND_UP = 8192 + 4096;

// Parses a fresh copy of the plug-in's state, so it shows what the plug-in now holds and not what
// it was sent. A missing part gives an invalid tree.
juce::ValueTree stored_part(const HostedPlugin& plugin, const juce::Identifier& type) {
    const auto bytes = plugin.get_state();
    const auto state = juce::ValueTree::readFromData(bytes.getData(), bytes.getSize());
    return state.getChildWithName(ids::PARTS).getChildWithName(type);
}

TEST_F(HostedSound, KeysBendsAndTransposeSetThePitch) {
    EXPECT_NEAR(strongest_hz(channel(play({note_on(69)}), 0)), 440, PITCH_TOLERANCE_HZ);
    EXPECT_NEAR(strongest_hz(channel(play({note_on(81)}), 0)), 880, PITCH_TOLERANCE_HZ);

    const auto one_bent = play({note_on(69, 2), note_on(57, 3), MidiMessage::pitchWheel(2, HALF_BEND_UP)});
    // Half a bend up is 6 semitones. Grains in phase with the note play it as one line, not a spread of them.
    EXPECT_GT(amplitude_at(channel(one_bent, 0), 440.0 * std::exp2(6.0 / 12.0)), 0.02);
    // The bend on channel 2 must leave channel 3's note 57 at 220 Hz, and note 69 may not stay at
    // its unbent 440 Hz.
    EXPECT_GT(amplitude_at(channel(one_bent, 0), 220.0), 0.02);
    EXPECT_LT(amplitude_at(channel(one_bent, 0), 440.0), 0.001);

    // The wheel on channel 1 bends the note on channel 4: 440 Hz up 6 semitones is 622 Hz.
    const auto wheel_up = play({MidiMessage::pitchWheel(1, HALF_BEND_UP), note_on(69, 4)});
    EXPECT_NEAR(strongest_hz(channel(wheel_up, 0)), 622, PITCH_TOLERANCE_HZ);

    // Heard as 3 whole semitones, 440 * 2^(3/12) = 523 Hz; an unrounded 2.6 would give 511 Hz,
    // outside the tolerance.
    load_with_lane_setting("transpose", 2.6f);
    const auto transposed = play({MidiMessage::pitchWheel(1, 8192), note_on(69)});
    EXPECT_NEAR(strongest_hz(channel(transposed, 0)), 523, PITCH_TOLERANCE_HZ);
}

TEST_F(HostedSound, ANoteHasItsLevelAndPanAndEndsInExactSilence) {
    load_with_lane_setting("grain_density", 0.5f);
    EXPECT_NEAR(peak_of(channel(play({note_on(69)}), 0, RATE * 3 / 10)), 0.047f, 0.001f);

    load_with("pan_1", 1.0f);
    const auto audio = play({note_on(69)}, RATE / 10);
    EXPECT_NEAR(peak_of(channel(audio, 0)) / peak_of(channel(audio, 1)), 0.003f, 0.0001f);
    // The note has to reach into the tail, or the exact zero asserted next would prove nothing.
    EXPECT_GT(peak_of(channel(tail, 1)), 0.0f);
    EXPECT_EQ(peak_of(channel(tail, 1, 500)), 0.0f);
}

TEST_F(HostedSound, AStoredFilterTypeIsHeardWithoutAnEditor) {
    load_with("cutoff", 110.0f);
    const double by_default = amplitude_at(channel(play({note_on(69)}), 0), 440.0);
    load_with("fil_mode", 1.0f);
    const double at_24_db = amplitude_at(channel(play({note_on(69)}), 0), 440.0);

    // Silence would pass the comparison below, so it is ruled out first.
    EXPECT_GT(at_24_db, 0.0);
    EXPECT_GT(by_default, 3.0 * at_24_db);
}

TEST_F(HostedSound, ABareStoredLfoFollowsTheHostsTempo) {
    auto lfo = author.model.mod_strip->add_mod_src("LFO");
    author.model.mod_registry->add_modulation(get_object_id(lfo), "out_1", 0.2f);
    const auto state = author.snapshot();
    lfo = state.getChildWithName(ids::PARTS).getChildWithName(ids::MOD_STRIP).getChildWithName(ids::LFO);
    // The tree lfo is a handle into state, so this strips the stored LFO of its children and table
    // before the plug-in loads it.
    lfo.removeAllChildren(nullptr);
    lfo.removeProperty(ids::LFO_TABLE, nullptr);
    plugin.set_state(state);

    const auto stored_rate = [&] {
        const auto stored_lfo = stored_part(plugin, ids::MOD_STRIP).getChildWithName(ids::LFO);
        return juce::roundToInt(static_cast<double>(find_dyn_param(stored_lfo, "rate")[ids::VALUE]));
    };
    // At 120 bpm the level should swing at 120 / 60 = 2 Hz, at 180 bpm at 3 Hz; other_hz is the
    // rate that belongs to the other tempo.
    for (const auto& [bpm, other_hz] : {std::pair{120, 3.0}, {180, 2.0}}) {
        plugin.set_tempo(bpm);
        plugin.render(256);
        ASSERT_TRUE(pump_until([&, expected = bpm] { return stored_rate() == expected; }));

        auto level = play({note_on(69)}, 2 * RATE);
        // A swing in level shows up as sidebands around the tone, not at its own low frequency.
        // Rectifying the samples brings it out at bpm / 60 Hz.
        juce::FloatVectorOperations::abs(level.getWritePointer(0), level.getReadPointer(0), level.getNumSamples());
        const double swing = amplitude_at(channel(level, 0), bpm / 60.0);
        EXPECT_GT(swing, 0.01) << bpm;
        EXPECT_GT(swing, 10.0 * amplitude_at(channel(level, 0), other_hz)) << bpm;
    }
}

TEST_F(HostedSound, VelocityMovesThePitchAndAnUnknownDestinationIsDropped) {
    const auto strike = get_object_id(author.model.mod_strip->add_mod_src("STRIKE"));
    author.model.mod_registry->add_modulation(strike, "no_such_parameter", 1.0f);
    author.model.mod_registry->add_modulation(strike, "linked_pitch", 0.25f);
    plugin.set_state(author.save());

    // With an amount of 0.25, full velocity raises note 69 by an octave, from 440 to 880 Hz, and
    // velocity 100 by a little over nine semitones.
    for (const auto& [velocity, hz] : {std::pair{127, 880}, {100, 755}}) {
        const auto audio = play({MidiMessage::noteOn(1, 69, static_cast<juce::uint8>(velocity))});
        EXPECT_NEAR(strongest_hz(channel(audio, 0)), hz, PITCH_TOLERANCE_HZ);
    }

    // Two modulations were added; the one to no_such_parameter must be gone from the stored state.
    EXPECT_EQ(stored_part(plugin, ids::MODS).getNumChildren(), 1);
}

/// The sources of a recording, as an import into lane 0 or a decomposition into all six makes them.
std::vector<LaneSrc> sources_of(const juce::File& recording, bool decompose) {
    if (!decompose)
        return {import_lane_src_from_audio_file(recording)};
    TarvoNMF nmf(1);
    EXPECT_TRUE(nmf.decompose_file(recording));
    std::vector<LaneSrc> sources;
    // The sources are copied out, since nmf and its results end with this function.
    for (const auto& source : nmf.results)
        sources.push_back(*source);
    return sources;
}

struct HostedRecording : HostedSound {
    /// Gives the plug-in a state with these sources in the first lanes, and waits until it can play them.
    void load(const std::vector<LaneSrc>& sources) {
        const auto state = read_tree(author.save());
        juce::StringArray ids;
        for (size_t lane = 0; lane < sources.size(); ++lane) {
            put_lane_src(state, static_cast<int>(lane), sources[lane]);
            ids.add(sources[lane].desc.uuid);
        }
        plugin.set_state(state);
        ASSERT_TRUE(pump_until([&] { return are_lanes_ready(ids); }));
    }

    juce::File write_tone(double hz) const {
        const auto file = dir.getNonexistentChildFile("tone", ".wav");
        EXPECT_TRUE(write_audio_file(file, {make_harmonic_tone(hz, 4 * RATE, RATE)}, RATE));
        return file;
    }
};

TEST_F(HostedRecording, AnImportedOrDecomposedToneIsPlayedInTune) {
    // Harmonic tones whose fundamental a sum of the estimate's frames would cancel: each was taken as a twelfth or
    // more above itself.
    for (const bool decompose : {false, true})
        for (const int tone_note : {45, 57, 64, 69}) {
            SCOPED_TRACE((decompose ? "decomposed, note " : "imported, note ") + juce::String(tone_note));
            const auto sources = sources_of(write_tone(juce::MidiMessage::getMidiNoteInHertz(tone_note)), decompose);
            load(sources);
            // Note 57 gives 220 Hz for each tone only if the tone's own pitch was found. Tone note
            // 45 is 110 Hz: taken as a twelfth higher, 330 Hz, it would be shifted by 220 / 330
            // and heard at 73 Hz.
            EXPECT_NEAR(strongest_hz(channel(play({note_on(57)}), 0)), 220, PITCH_TOLERANCE_HZ);
            EXPECT_EQ(stored_lane_src(read_tree(plugin.get_state()), 0).desc.origin_pitch,
                      sources[0].desc.origin_pitch);
        }
}

TEST_F(HostedRecording, AStoredPitchIsKeptAsItWas) {
    // A source stored with a pitch an octave above its own plays an octave low, as it did when it was stored.
    auto source = import_lane_src_from_audio_file(write_tone(220.0));
    source.desc.origin_pitch = 440.0;
    load({source});
    // Note 69 asks for 440 Hz, which equals the stored pitch, so the 220 Hz tone is played
    // unshifted.
    EXPECT_NEAR(strongest_hz(channel(play({note_on(69)}), 0)), 220, PITCH_TOLERANCE_HZ);
    EXPECT_EQ(stored_lane_src(read_tree(plugin.get_state()), 0).desc.origin_pitch, 440.0);
}

} // namespace
} // namespace zent
