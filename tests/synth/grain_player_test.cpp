#include "synth/grains/grain_player.h"

#include "core/stereo_samples.h"
#include "support/recordings.h"
#include "support/test_signals.h"

#include <gmock/gmock.h>
#include <juce_dsp/juce_dsp.h>

namespace zent {
namespace {

using testing::ElementsAre;

constexpr int RATE = 48000;

/// A player on a source of 2 s. Nothing renders its grains, so they stay in the list as they were emitted.
struct PlayerRig {
    explicit PlayerRig(const GrainParams& params = {}, bool is_first = true) : player(list, is_first, 3, playhead) {
        static const auto source = std::make_shared<MultiMonoSample>(std::vector(48000, 0.0f), 24000.0, 440.0, 4);
        player.sample_set = source;
        player.params = params;
        player.frequency_hz = 440.0;
        player.random.setSeed(1);
        player.set_sample_rate(RATE);
        player.start_note(false, 0.0f, false);
    }

    const Grain& emit() {
        player.schedule(1);
        return list.grains().back();
    }

    /// The distances in samples between the grains of the next `samples`.
    std::vector<int> intervals(int samples) {
        std::vector<int> found;
        player.schedule(0);
        for (int now = 1, last = 0; now <= samples; ++now) {
            list.clear();
            player.schedule(1);
            if (list.count() > 0)
                found.push_back(now - std::exchange(last, now));
        }
        return found;
    }

    void play(double seconds) {
        for (int i = 0; i < juce::roundToInt(seconds * RATE / 48); ++i)
            player.schedule(48);
    }

    Playhead playhead;
    GrainList list{512};
    GrainPlayer player;
};

TEST(GrainPlayer, ANoteStartsWithAGrainAtFullLevelAndANormalOne) {
    PlayerRig rig;
    rig.player.schedule(256);

    EXPECT_THAT(rig.list.grains(),
                ElementsAre(testing::Field(&Grain::phase, 0.0), testing::Field(&Grain::phase, -1.0)));
    EXPECT_EQ(rig.list.grains()[0].lane, 3);
}

TEST(GrainPlayer, EmitsAtTheIntervalOfSizeAndDensityOrOfTheTempo) {
    struct Case {
        bool sync;
        float density;
        double bpm;
        int interval;
    };
    for (const auto& c : {Case{false, 2, 120, 3601},
                          {true, 1, 120, 48001},
                          {true, 2, 120, 24001},
                          {true, 3, 120, 12001},
                          {true, 4, 60, 24001}}) {
        PlayerRig rig({.density = c.density, .sync = c.sync});
        rig.playhead.bpm = c.bpm;
        EXPECT_THAT(rig.intervals(2 * c.interval), ElementsAre(c.interval, c.interval));
    }
}

TEST(GrainPlayer, AGrainInsideABlockIsSetBackByItsOffset) {
    PlayerRig rig;
    for (int block = 0; block < 15; ++block)
        rig.player.schedule(256);

    const auto& grain = rig.list.grains().back();
    constexpr int OFFSET = 3601 - 14 * 256;
    EXPECT_NEAR(grain.phase + OFFSET * grain.attack_increment, -1.0, 1e-6);
    EXPECT_NEAR(grain.position + OFFSET * grain.position_increment, 3601 / 2.0, 1e-6);
}

TEST(GrainPlayer, JitterFillsItsRangeAndFollowsTheSeed) {
    const GrainParams params{.size_seconds = 0.005f,
                             .pan_jitter = 1.0f,
                             .pos_offset = 0.5f,
                             .pos_jitter = 0.5f,
                             .speed = 0.0f,
                             .emit_jitter = 1.0f};
    const auto intervals = PlayerRig(params).intervals(RATE);
    EXPECT_EQ(intervals, PlayerRig(params).intervals(RATE));
    EXPECT_NEAR(std::ranges::min(intervals), 0.2 * 120, 4);
    // Each block cuts the wait back to the plain interval, so only long blocks let jitter stretch it.
    EXPECT_EQ(std::ranges::max(intervals), 120);

    PlayerRig rig(params);
    rig.play(1.0);
    const auto [earliest, latest] = std::ranges::minmax(rig.list.grains(), {}, &Grain::position);
    EXPECT_NEAR(earliest.position, 0.25 * 48000, 400);
    EXPECT_NEAR(latest.position, 0.75 * 48000, 400);
    const auto [left, right] = std::ranges::minmax(rig.list.grains(), {}, [](auto& g) { return g.gain.right; });
    EXPECT_NEAR(left.gain.right, 0.0f, 0.03f);
    EXPECT_NEAR(right.gain.right, 1.0f, 0.03f);
}

TEST(GrainPlayer, ThePositionFollowsTheLoopInEachModeAndDirection) {
    using enum CycleMode;
    using enum BoundaryMode;
    struct Case {
        CycleMode mode;
        bool backward;
        double seconds;
        double position;
        bool active;
        BoundaryMode boundary_mode;
    };
    // The loop runs from 0.4 s to 1.6 s, and the note starts at 1 s.
    for (const auto& c : {Case{CYCLE, false, 0.8, 0.6, true, WRAP},
                          {CYCLE, true, 0.8, 1.4, true, WRAP},
                          {PING_PONG, false, 0.8, 1.4, true, REFLECT},
                          {PING_PONG, true, 0.8, 0.6, true, REFLECT},
                          {PING_PONG, false, 2.0, 0.6, true, REFLECT},
                          {ONE_SHOT, false, 0.5, 1.5, true, SILENCE},
                          {ONE_SHOT, false, 0.8, 1.6, false, SILENCE},
                          {ONE_SHOT, true, 0.8, 0.4, false, SILENCE}}) {
        PlayerRig rig({.loop_1 = 0.8f, .loop_2 = 0.2f, .cycle_mode = c.mode});
        rig.player.start_note(false, 0.5f, c.backward);
        rig.play(c.seconds);

        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << (c.backward ? " backward" : " forward"));
        EXPECT_NEAR(rig.player.get_position_seconds(), c.position, 0.003);
        EXPECT_GT(rig.list.grains().back().position_increment, 0.0f);
        EXPECT_EQ(rig.list.grains().back().boundary_mode, c.boundary_mode);
        rig.list.clear();
        rig.play(0.08);
        EXPECT_EQ(rig.list.count() > 0, c.active);
    }
}

// Grains that start near the end of the source run past it. On a level source the loop's output stays level only if
// they go on from the start, at any pitch; the higher the note, the more of the source a grain covers. The high notes
// of a short sound play levels that are padded to a minimum length, and a decomposed sound ends in some 30 ms of near
// silence: neither is part of the loop. A PING PONG grain turns back there and plays on.
TEST(GrainPlayer, ACycleLoopsOverTheWholeSourceWithoutAGap) {
    struct Case {
        int length;
        double hz;
        size_t silent_end = 0;
        CycleMode mode = CycleMode::CYCLE;
    };
    for (const auto& [length, hz, silent_end, mode] : {Case{48000, 440.0},
                                                       {48000, 1100.0},
                                                       {48000, 3520.0},
                                                       {48000, 7040.0},
                                                       {2400, 1100.0},
                                                       {2400, 3520.0},
                                                       {2400, 7040.0},
                                                       {48000, 1760.0, 720},
                                                       {48000, 7040.0, 720},
                                                       {48000, 3520.0, 720, CycleMode::PING_PONG},
                                                       {2400, 7040.0, 0, CycleMode::PING_PONG}}) {
        std::vector samples(static_cast<size_t>(length), 1.0f);
        samples.resize(samples.size() + silent_end, 1e-5f);
        const auto level_source = std::make_shared<MultiMonoSample>(samples, 24000.0, 440.0, 4);
        PlayerRig rig({.cycle_mode = mode, .length_adjust = false});
        rig.player.sample_set = level_source;
        rig.player.frequency_hz = hz;
        rig.player.start_note(false, 0.0f, false);

        constexpr int FRAME = RATE / 200;
        std::vector<float> frame_peaks;
        for (int frame = 0; frame < 5 * 200; ++frame) {
            std::vector<float> left(FRAME), right(FRAME);
            rig.player.schedule(FRAME);
            rig.list.render(left.data(), right.data(), FRAME);
            frame_peaks.push_back(test::peak_of(left));
        }
        // Past the first grain's rise, and over two wraps of the position.
        const auto [quietest, loudest] = std::ranges::minmax(std::span(frame_peaks).subspan(20));
        const auto which = testing::Message() << length << " + " << silent_end << " samples, " << hz << " Hz, mode "
                                              << static_cast<int>(mode);
        EXPECT_GT(quietest, 0.6f * loudest) << which;
        EXPECT_GT(loudest, 0.5f) << which;
    }
}

/// The peaks of the player's output in frames of 5 ms.
std::vector<float> played_frame_peaks(PlayerRig& rig, double seconds) {
    constexpr int FRAME = RATE / 200;
    std::vector<float> peaks;
    for (int frame = 0; frame < juce::roundToInt(seconds * 200); ++frame) {
        std::vector<float> left(FRAME), right(FRAME);
        rig.player.schedule(FRAME);
        rig.list.render(left.data(), right.data(), FRAME);
        peaks.push_back(test::peak_of(left));
    }
    return peaks;
}

/// The quietest frame of a held note against its loudest, past the first grain's fall, in decibels.
float quietest_against_loudest_db(PlayerRig& rig, double seconds) {
    const auto peaks = played_frame_peaks(rig, seconds);
    const auto [quietest, loudest] = std::ranges::minmax(std::span(peaks).subspan(30));
    return juce::Decibels::gainToDecibels(quietest / loudest, -200.0f);
}

// Two grains that meet out of phase cancel. Where a note is little more than its fundamental, as high notes are, that
// leaves holes wherever grains cross, whichever positions the grains start from. A recording seldom lies exactly on the
// semitone that it is stated to have, and drifts against it by a whole period within a few hundred of them: the grains
// meet in phase with the sound's own period.
TEST(GrainPlayer, GrainsOfAPitchedSoundMeetInPhase) {
    struct Case {
        double hz;
        float pos_jitter;
    };
    // The tones have the source's stated pitch or lie a few cents off it, and a grain starts every 65 ms: 28.6 of the
    // stated pitch's periods.
    for (const double cents : {0.0, 10.0, 25.0, 40.0, -25.0}) {
        const auto tone = std::make_shared<MultiMonoSample>(
            test::sine_wave(440.0 * std::exp2(cents / 1200.0), 1.0f, 48000, 24000.0), 24000.0, 440.0, 4);
        for (const auto& [hz, pos_jitter] : {Case{1000.0, 0.0f}, {3000.0, 0.0f}, {1000.0, 0.3f}, {3000.0, 0.3f}}) {
            PlayerRig rig({.size_seconds = 0.13f, .pos_jitter = pos_jitter, .length_adjust = false});
            rig.player.sample_set = tone;
            rig.player.frequency_hz = hz;
            rig.player.start_note(false, 0.2f, false);
            EXPECT_GT(quietest_against_loudest_db(rig, 2.0), juce::Decibels::gainToDecibels(0.8f))
                << cents << " cents, " << hz << " Hz, position jitter " << pos_jitter;
        }
    }
}

// Real notes off their semitone hold as steadily as the same notes stated at the pitch that they have. The grains read
// the middle of each note over and over, so that only how they meet moves the level.
TEST(GrainPlayer, GrainsOfARecordedNoteOffItsSemitoneMeetAsOnItsPitch) {
    struct Note {
        const char* name;
        double semitone_hz;
        /// The median of aubio's "yinfft" estimates over the note.
        double own_hz;
    };
    struct Case {
        double hz;
        float pos_jitter;
    };
    for (const auto& [name, semitone_hz, own_hz] : {Note{"piano_c5", 523.25, 532.47},
                                                    {"guitar_e4", 329.63, 325.30},
                                                    {"strings_g4", 392.00, 401.50},
                                                    {"flute_a4", 440.00, 443.61}}) {
        const auto note = MonoRecording(sound_font_file(name));
        const auto steadiness_db = [&](double stated_hz, const Case& c) {
            PlayerRig rig({.size_seconds = 0.13f, .pos_jitter = c.pos_jitter, .speed = 0.0f, .length_adjust = false});
            rig.player.sample_set = std::make_shared<MultiMonoSample>(note.samples, note.rate, stated_hz, 5);
            rig.player.frequency_hz = c.hz;
            rig.player.start_note(false, 0.5f, false);
            return quietest_against_loudest_db(rig, 2.0);
        };
        for (const auto& c : {Case{1000.0, 0.0f}, {3000.0, 0.0f}, {1000.0, 0.1f}, {3000.0, 0.1f}})
            EXPECT_GT(steadiness_db(semitone_hz, c), steadiness_db(own_hz, c) - 3.0f)
                << name << ", " << c.hz << " Hz, position jitter " << c.pos_jitter;
    }
}

/// A sound and the pitch that it is stated to have.
struct StatedSound {
    const char* name;
    std::vector<float> samples;
    double rate;
    double pitch_hz;
};

/// Sounds that are no single harmonic note, each stated at the pitch that repeats it best: a chord at its lowest note.
std::vector<StatedSound> sounds_of_no_one_note() {
    constexpr double SOURCE_RATE = 24000.0;
    std::vector<float> chord(48000);
    for (const double hz : {440.0, 554.37, 659.26})
        std::ranges::transform(chord, test::sine_wave(hz, 0.3f, 48000, SOURCE_RATE), chord.begin(), std::plus{});
    std::vector<StatedSound> sounds{{"noise", test::white_noise(48000), SOURCE_RATE, 440.0},
                                    {"chord", chord, SOURCE_RATE, 440.0}};
    const auto add = [&](const char* name, const MonoRecording& recording, double pitch_hz) {
        sounds.push_back({name, recording.samples, recording.rate, pitch_hz});
    };
    // A strummed Em9 from E2, and tabla and drum loops at the pitches an import once took for them.
    add("guitar Em9", MonoRecording(recording_file("guit_em9")), 82.41);
    add("tabla loop", MonoRecording(recording_file("loop_tabla")), 116.5);
    add("drum loop", MonoRecording(recording_file("loop_amen")), 116.5);
    add("tom", MonoRecording(recording_file("drum_tom_lo_hard")), 110.0);
    add("guitar G", MonoRecording(sound_font_file("chord_guitar_g_open")), 98.0);
    add("piano C", MonoRecording(sound_font_file("chord_piano_cmaj")), 130.81);
    add("piano Em9", MonoRecording(sound_font_file("chord_piano_em9")), 82.41);
    add("strings Am7", MonoRecording(sound_font_file("chord_strings_amin7")), 220.0);
    add("strings D", MonoRecording(sound_font_file("chord_strings_dmaj_hi")), 293.66);
    return sounds;
}

// Moved to play in phase with a pitch that a sound does not have, the grains of noise, a chord or a drum would read it
// at whole periods of that pitch from each other, a comb that gives the sound the note's pitch.
TEST(GrainPlayer, GrainsOfASoundWithoutThatPitchStartWhereTheyFall) {
    for (const auto& sound : sounds_of_no_one_note()) {
        const auto source = std::make_shared<MultiMonoSample>(sound.samples, sound.rate, sound.pitch_hz, 4);
        PlayerRig rig({.size_seconds = 0.13f, .length_adjust = false});
        rig.player.sample_set = source;
        rig.player.frequency_hz = 1000.0;
        rig.player.start_note(false, 0.2f, false);

        // At speed 1 a grain starts where the play position is: 0.2 of the source on, and then one sample a sample. The
        // grains of the first sample start at once, the others a sample into theirs.
        rig.player.schedule(1);
        int grains = 0;
        for (int played = 2; played <= RATE / 2; ++played) {
            rig.list.clear();
            rig.player.schedule(1);
            for (const Grain& grain : rig.list.grains()) {
                const double start_seconds = (grain.position + grain.position_increment) / grain.level->sample_rate;
                EXPECT_NEAR(start_seconds, 0.2 * source->duration + played / static_cast<double>(RATE), 1e-6)
                    << sound.name << ", sample " << played;
                ++grains;
            }
        }
        EXPECT_GT(grains, 5);
    }
}

/// The power spectrum of a sound played at the tests' rate, in Hann windows of 0.34 s, half a window apart, on average.
/// Grains that start where they fall meet in any phase, which a single transform over the whole sound would take for a
/// change of level.
struct AverageSpectrum {
    static constexpr int ORDER = 14;
    static constexpr int SIZE = 1 << ORDER;

    explicit AverageSpectrum(std::span<const float> samples) : power(SIZE / 2) {
        juce::dsp::FFT fft(ORDER);
        std::vector<float> frame(2 * SIZE);
        for (size_t start = 0; start + SIZE <= samples.size(); start += SIZE / 2) {
            std::ranges::fill(frame, 0.0f);
            for (size_t n = 0; n < SIZE; ++n)
                frame[n] = samples[start + n] *
                           static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (n + 0.5) / SIZE));
            fft.performFrequencyOnlyForwardTransform(frame.data(), true);
            for (size_t k = 0; k < power.size(); ++k)
                power[k] += static_cast<double>(frame[k]) * frame[k];
        }
    }

    /// The strongest component within 30 cents of a frequency, which finds a note a few cents off it, in decibels.
    double level_near_db(double hz) const {
        const auto bin = [](double at_hz) { return at_hz * SIZE / RATE; };
        const auto low = static_cast<size_t>(std::floor(bin(hz * std::exp2(-30.0 / 1200.0))));
        const auto high = static_cast<size_t>(std::ceil(bin(hz * std::exp2(30.0 / 1200.0))));
        const double strongest = *std::max_element(power.begin() + static_cast<std::ptrdiff_t>(low),
                                                   power.begin() + static_cast<std::ptrdiff_t>(high) + 1);
        return 10.0 * std::log10(std::max(strongest, 1e-30));
    }

    std::vector<double> power;
};

// A dropped chord keeps the balance of its notes at any key, as its grains play it where they fall. Moved to meet in
// phase with its lowest note, they would comb the notes that are no harmonics of it away, by 12 to 15 dB.
TEST(GrainPlayer, AChordKeepsTheBalanceOfItsNotes) {
    struct Chord {
        const char* name;
        std::vector<int> keys;
    };
    // The same chord stated at a pitch that it does not have, a tritone and a quarter tone away, played as many
    // semitones up from there, reads the same levels at the same speed with grains where they fall.
    const double elsewhere = std::exp2(6.5 / 12.0);
    for (const auto& [name, keys] : {Chord{"guit_em9", {40, 47, 52, 55, 59, 64}},
                                     {"chord_piano_em9", {40, 47, 52, 55, 59, 64}},
                                     {"chord_guitar_g_open", {43, 47, 50, 55, 59, 67}},
                                     {"chord_piano_cmaj", {48, 52, 55, 60}},
                                     {"chord_strings_amin7", {57, 60, 64, 67}},
                                     {"chord_strings_dmaj_hi", {62, 66, 69, 74}}}) {
        const auto chord = juce::String(name).startsWith("chord_") ? MonoRecording(sound_font_file(name))
                                                                   : MonoRecording(recording_file(name));
        const double lowest_hz = juce::MidiMessage::getMidiNoteInHertz(keys.front());
        const auto played = [&](double stated_hz, double transposition) {
            PlayerRig rig({.size_seconds = 0.15f, .length_adjust = false});
            rig.player.sample_set = std::make_shared<MultiMonoSample>(chord.samples, chord.rate, stated_hz, 4);
            rig.player.frequency_hz = stated_hz * transposition;
            rig.player.start_note(false, 0.0f, false);
            std::vector<float> out;
            for (int block = 0; block < 2 * RATE / 256; ++block) {
                std::vector<float> left(256), right(256);
                rig.player.schedule(256);
                rig.list.render(left.data(), right.data(), 256);
                std::ranges::copy(left, std::back_inserter(out));
            }
            EXPECT_TRUE(stated_hz == lowest_hz || !rig.player.sample_set->is_periodic()) << name;
            return out;
        };
        for (const int semitones : {-5, 12}) {
            const double transposition = std::exp2(semitones / 12.0);
            const AverageSpectrum dropped(played(lowest_hz, transposition));
            const AverageSpectrum where_they_fall(played(lowest_hz * elsewhere, transposition));
            std::vector<double> dropped_db, falling_db;
            for (const int key : keys) {
                const double hz = juce::MidiMessage::getMidiNoteInHertz(key) * transposition;
                dropped_db.push_back(dropped.level_near_db(hz));
                falling_db.push_back(where_they_fall.level_near_db(hz));
            }
            const double dropped_top = std::ranges::max(dropped_db), falling_top = std::ranges::max(falling_db);
            for (size_t i = 0; i < keys.size(); ++i)
                EXPECT_NEAR(dropped_db[i] - dropped_top, falling_db[i] - falling_top, 3.0)
                    << name << " " << semitones << " semitones up, "
                    << juce::MidiMessage::getMidiNoteName(keys[i], true, true, 4);
        }
    }
}

TEST(GrainPlayer, AbsoluteSpeedCountsPassesAndKeepPosCarriesOn) {
    PlayerRig rig({.speed = 0.5f, .speed_mode = SpeedMode::ABS});
    rig.play(0.5);
    EXPECT_NEAR(rig.player.get_position_seconds(), 0.5, 1e-6);

    rig.player.start_note(true, 0.9f, true);
    rig.play(0.25);
    EXPECT_NEAR(rig.player.get_position_seconds(), 0.75, 1e-6);
}

TEST(GrainPlayer, SizeSkewAndPitchShapeTheGrain) {
    PlayerRig same_duration({.size_seconds = 0.1f, .skew = 0.5f, .pos_offset = 0.5f, .length_adjust = false});
    same_duration.player.frequency_hz = 1100.0;
    const auto& grain = same_duration.emit();
    EXPECT_NEAR(1.0f / grain.attack_increment, 3600.0f, 0.01f);
    EXPECT_NEAR(1.0f / grain.decay_increment, 1200.0f, 0.01f);
    EXPECT_EQ(grain.level->pitch, 880.0);
    EXPECT_FLOAT_EQ(grain.position_increment, 1.25f * 24000.0f / RATE);
    EXPECT_EQ(grain.position, 12000.0);

    PlayerRig same_length({.size_seconds = 0.1f, .length_adjust = true});
    same_length.player.frequency_hz = 261.62;
    EXPECT_NEAR(1.0f / same_length.emit().attack_increment, 1200.0f, 0.01f);
}

TEST(GrainPlayer, PanDensityAndChannelSetTheGains) {
    struct Case {
        GrainParams params;
        bool is_first;
        StereoGain gain;
    };
    for (const auto& c : {Case{{.density = 0.5f, .gain = 2.0f}, true, {1.4142f, 1.4142f}},
                          {{.pan = 1.0f}, true, {-0.0030f, 1.0027f}},
                          {{.density = 42.0f}, true, StereoGain{0.7071f, 0.7071f} * 0.2945f},
                          {{.split_stereo = true}, true, {0.7071f, 0.0f}},
                          {{.split_stereo = true}, false, {0.0f, 0.7071f}}}) {
        const auto gain = PlayerRig(c.params, c.is_first).emit().gain;
        EXPECT_NEAR(gain.left, c.gain.left, 1e-4f);
        EXPECT_NEAR(gain.right, c.gain.right, 1e-4f);
    }
}

TEST(GrainPlayer, SamplesThatArriveDuringANoteWaitForTheNext) {
    PlayerRig rig;
    const auto source = std::exchange(rig.player.sample_set, nullptr);
    rig.player.start_note(false, 0.0f, false);
    rig.player.sample_set = source;
    rig.play(0.2);
    EXPECT_EQ(rig.list.count(), 0);
}

TEST(GrainPlayer, TheIntervalIsAtLeastOneSampleAndNeverOverflows) {
    PlayerRig unprepared({.emit_jitter = 1.0f});
    unprepared.player.set_sample_rate(-1.0);
    unprepared.player.schedule(100);
    EXPECT_EQ(unprepared.list.count(), 102);

    PlayerRig slow({.density = 0.01f, .emit_jitter = 1.0f, .sync = true});
    slow.playhead.bpm = 1e-9;
    slow.play(1.0);
    EXPECT_EQ(slow.list.count(), 2);
}

} // namespace
} // namespace zent
