#include "synth/grains/grain_player.h"

#include "support/test_signals.h"

#include <gmock/gmock.h>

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

// Two grains that meet out of phase cancel. Where a note is little more than its fundamental, as high notes are, that
// leaves holes wherever grains cross, whichever positions the grains start from.
TEST(GrainPlayer, GrainsOfAPitchedSoundMeetInPhase) {
    struct Case {
        double hz;
        float pos_jitter;
    };
    // The tone has the source's pitch, and a grain starts every 65 ms: 28.6 of its periods.
    const auto tone =
        std::make_shared<MultiMonoSample>(test::sine_wave(440.0, 1.0f, 48000, 24000.0), 24000.0, 440.0, 4);
    for (const auto& [hz, pos_jitter] : {Case{1000.0, 0.0f}, {3000.0, 0.0f}, {1000.0, 0.3f}, {3000.0, 0.3f}}) {
        PlayerRig rig({.size_seconds = 0.13f, .pos_jitter = pos_jitter, .length_adjust = false});
        rig.player.sample_set = tone;
        rig.player.frequency_hz = hz;
        rig.player.start_note(false, 0.2f, false);

        constexpr int FRAME = RATE / 200;
        std::vector<float> frame_peaks;
        for (int frame = 0; frame < 2 * 200; ++frame) {
            std::vector<float> left(FRAME), right(FRAME);
            rig.player.schedule(FRAME);
            rig.list.render(left.data(), right.data(), FRAME);
            frame_peaks.push_back(test::peak_of(left));
        }
        // Past the first grain's fall.
        const auto [quietest, loudest] = std::ranges::minmax(std::span(frame_peaks).subspan(30));
        EXPECT_GT(quietest, 0.8f * loudest) << hz << " Hz, position jitter " << pos_jitter;
    }
}

// Moved to play in phase with a pitch that a sound does not have, the grains of noise, a chord or a drum would read it
// at whole periods of that pitch from each other, a comb that gives the sound the note's pitch.
TEST(GrainPlayer, GrainsOfASoundWithoutThatPitchStartWhereTheyFall) {
    constexpr double SOURCE_RATE = 24000.0;
    std::vector<float> chord(48000);
    for (const double hz : {440.0, 554.37, 659.26})
        std::ranges::transform(chord, test::sine_wave(hz, 0.3f, 48000, SOURCE_RATE), chord.begin(), std::plus{});
    std::vector<float> noise = test::white_noise(48000);
    for (const std::vector<float>* samples : {&noise, &chord}) {
        PlayerRig rig({.size_seconds = 0.13f, .length_adjust = false});
        rig.player.sample_set = std::make_shared<MultiMonoSample>(*samples, SOURCE_RATE, 440.0, 4);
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
                EXPECT_NEAR(start_seconds, 0.4 + played / static_cast<double>(RATE), 1e-6)
                    << (samples == &noise ? "noise" : "chord") << ", sample " << played;
                ++grains;
            }
        }
        EXPECT_GT(grains, 5);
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
