#include "core/fft.h"
#include "core/pitch_detector.h"
#include "decomposition/audio_import.h"
#include "decomposition/tarvo_nmf.h"

#include "support/audio_files.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "support/paths.h"
#include "support/recordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zent {
namespace {

/// The pitch that a drop takes from the file, from what it decomposes.
PitchEstimate pitch_of_drop(const juce::File& file) {
    const auto sound = read_for_decomposition(file);
    if (!sound)
        throw std::runtime_error("unreadable " + file.getFullPathName().toStdString());
    const auto padded = pad_for_decomposition(*sound);
    return analyse_pitch(padded.left, padded.right, padded.sample_rate);
}

juce::File recorded_note(const juce::String& name) {
    return source_file("tests/decomposition/notes/" + name + ".flac");
}

TEST(Pitch, OfRecordedNotesIsTheirFundamental) {
    const std::pair<const char*, int> notes[] = {
        {"piano_d3", 50},
        {"harpsichord_ds3", 51},
        {"violin_c4", 60},
        {"cello_f2", 41},
        {"trumpet_g3", 55},
        {"trombone_d3", 50},
        {"choir_as3", 58},
        {"accordion_as2", 46},
        {"baritone_sax_ds3", 51},
        // Its 5th harmonic is the strongest, and its fundamental 40 dB below: 330, 495 and 660 Hz make E3 heard.
        {"shamisen_e3", 52},
        // Its partials are stretched sharp, as a string's are.
        {"piano_cs2", 37},
        // At 96 kHz, read by a drop at 48 kHz: a peak a twelfth below it, far weaker than the note, is no fundamental.
        {"dulcimer_cs5", 73},
        // A struck bar: a quarter of the energy of its partials lies off the series, all of it above the octave.
        {"xylophone_f4", 65},
        // A tine, at 96 kHz, whose pluck a drop sees as noise: it rings as one narrow partial, as no drum's body does.
        {"kalimba_as3", 58},
        // A tine whose one partial has hardly a harmonic, beside a little energy off its series below its octave.
        {"kalimba_f4", 65},
        // A low note of one partial with hardly a harmonic, as a kick's thump is, but held at one level: no drum.
        {"ocarina_a1", 33},
    };
    for (const auto& [name, note] : notes) {
        const auto pitch = pitch_of_drop(recorded_note(name));
        const double semitones_off = 12.0 * std::log2(pitch.hz / juce::MidiMessage::getMidiNoteInHertz(note));
        EXPECT_LT(std::abs(semitones_off), 0.5) << name << " is taken as " << semitones_off << " semitones off";
        EXPECT_EQ(pitch.source, PitchSource::SERIES) << name;
    }
}

/// The recording with the band within `width_hz` of `hz` made `gain_db` louder, through a filter of no phase, and the
/// whole brought back to a peak of 0.9.
juce::Array<float> with_band_raised(const std::vector<float>& samples, double sample_rate, double hz, double width_hz,
                                    double gain_db) {
    RealFft fft(static_cast<int>(std::ceil(std::log2(static_cast<double>(samples.size())))));
    std::ranges::copy(samples, fft.samples().begin());
    fft.forward();
    const auto bins = fft.bins();
    const auto gain = static_cast<float>(juce::Decibels::decibelsToGain(gain_db));
    for (size_t bin = 0; bin < bins.size(); ++bin)
        if (std::abs(static_cast<double>(bin) * sample_rate / fft.size() - hz) <= width_hz)
            bins[bin] *= gain;
    fft.inverse();
    juce::Array<float> raised;
    float peak = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        raised.add(fft.samples()[i]);
        peak = std::max(peak, std::abs(fft.samples()[i]));
    }
    for (auto& sample : raised)
        sample *= 0.9f / peak;
    return raised;
}

TEST(Pitch, OfANoteWhoseEleventhHarmonicIsTheStrongestIsItsFundamental) {
    // None of the brass and reeds of four sound fonts has a harmonic above its 7th as its strongest partial, as a
    // muted trumpet's 11th may be: a real trumpet's 11th is made the strongest by a narrow band 30 dB louder. Only
    // the 11th part of that partial is the note.
    const MonoRecording trumpet(recorded_note("trumpet_g3"));
    const double g3_hz = juce::MidiMessage::getMidiNoteInHertz(55);
    const auto raised = with_band_raised(trumpet.samples, trumpet.rate, 11.0 * g3_hz, 30.0, 30.0);
    const juce::TemporaryFile temporary(".wav");
    ASSERT_TRUE(write_audio_file(temporary.getFile(), {raised}, trumpet.rate));
    const auto pitch = pitch_of_drop(temporary.getFile());
    EXPECT_LT(std::abs(12.0 * std::log2(pitch.hz / g3_hz)), 0.5) << describe(pitch);
}

/// Two seconds of noise whose level falls by `db_per_octave`: 0 is white, 3 pink, 6 brown. The spectrum is shaped
/// in the frequency domain, so that each colour holds from 20 Hz up.
juce::Array<float> make_noise(double db_per_octave, double sample_rate, int seed) {
    RealFft fft(static_cast<int>(std::ceil(std::log2(2.0 * sample_rate))));
    const auto bins = fft.bins();
    juce::Random random(seed);
    for (size_t bin = 0; bin < bins.size(); ++bin) {
        const double hz = static_cast<double>(bin) * sample_rate / fft.size();
        const double gain = std::pow(std::max(hz, 20.0) / 20.0, -db_per_octave / 20.0 / std::log10(2.0));
        const bool is_end = bin == 0 || bin == bins.size() - 1;
        bins[bin] = is_end
                        ? 0.0f
                        : std::polar(static_cast<float>(gain), random.nextFloat() * juce::MathConstants<float>::twoPi);
    }
    fft.inverse();
    juce::Array<float> noise;
    for (const float sample : fft.samples())
        noise.add(sample);
    return noise;
}

TEST(Pitch, OfASoundWithoutOnePitchIsTheDefault) {
    const auto c4_hz = PitchDetector().default_freq;
    const auto expect_default = [&](const juce::File& file, const juce::String& name) {
        const auto pitch = pitch_of_drop(file);
        EXPECT_EQ(pitch.hz, c4_hz) << name << " is taken for " << describe(pitch);
        EXPECT_NE(pitch.source, PitchSource::SERIES) << name;
    };
    // Loops and one-shot drums, whose kick or lowest rumble once passed for a fundamental, cymbals and snares (one
    // whose body has a weak harmonic), and a cowbell, whose strongest partial has no harmonics but other partials close
    // to it.
    for (const char* name : {"loop_amen", "loop_breakbeat", "loop_tabla", "loop_compus", "loop_safari", "loop_garzul",
                             "bd_808", "bd_haus", "drum_heavy_kick", "drum_tom_lo_hard", "drum_tom_mid_soft",
                             "drum_tom_hi_hard", "drum_snare_hard", "drum_cymbal_open", "drum_cowbell", "sn_dolf"})
        expect_default(recording_file(name), name);
    // Speech, chords of three notes on a piano and on strings, and two bars of a band with drums. The organ's stops
    // make one series of its chords, and the band's two bars share F1: the notes below that series' second harmonic, or
    // the series of the notes that lie off it, are stronger than its fundamental.
    for (const char* name :
         {"speech", "piano_chord_c4", "strings_chord_a3", "band_f", "organ_chord_a3", "organ_chord_d4", "band_f_48k"})
        expect_default(recorded_note(name), name);

    const juce::TemporaryFile temporary(".wav");
    for (const double rate : {44100.0, 48000.0, 96000.0})
        for (const double db_per_octave : {0.0, 3.0, 6.0}) {
            const auto noise = make_noise(db_per_octave, rate, static_cast<int>(rate + db_per_octave));
            ASSERT_TRUE(write_audio_file(temporary.getFile(), {noise, make_noise(db_per_octave, rate, 7)}, rate));
            expect_default(temporary.getFile(), juce::String(db_per_octave) + " dB an octave at " + juce::String(rate));
        }
}

TEST(Pitch, ADropAndAnImportSayInTheLogWhatTheSoundWasTakenFor) {
    const FreshHome home;
    LogTail tail;
    const Logging log;
    const auto has_line = [&](const std::string& start) {
        const auto lines = tail.take_lines();
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.starts_with(start); });
    };
    TarvoNMF nmf(log.instance);
    ASSERT_TRUE(nmf.decompose_file(recording_file("loop_breakbeat")));
    EXPECT_TRUE(has_line("Pitch 261.63 Hz, the default: one low partial without harmonics, as in a kick drum ("));
    EXPECT_FALSE(import_lane_src_from_audio_file(recorded_note("piano_chord_c4"), &log).lacks_id());
    EXPECT_TRUE(has_line("Pitch 261.63 Hz, the default: more than one harmonic series, as in a chord"));
    EXPECT_FALSE(import_lane_src_from_audio_file(recorded_note("shamisen_e3"), &log).lacks_id());
    EXPECT_TRUE(has_line("Pitch 164.77 Hz: one harmonic series ("));
}

} // namespace
} // namespace zent
