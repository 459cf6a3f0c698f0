/*
 * Feeds a Playhead with position reports and checks the atomic values it publishes. The fixture is
 * itself the host's AudioPlayHead and returns `report`, which the tests edit or empty before the
 * next update. The first update runs in the constructor under an AudioThreadGuard, so each test
 * starts from a complete report.
 */
#include "core/playhead.h"

#include "support/audio_thread_guard.h"

#include <gtest/gtest.h>
#include <limits>

namespace zent {
namespace {

struct PlayheadTest : testing::Test, juce::AudioPlayHead {
    PlayheadTest() {
        report->setBpm(93.5);
        report->setIsPlaying(true);
        report->setPpqPosition(8.25);
        // Too large for 32 bits, so a narrower type on the way would change it.
        report->setTimeInSamples(5'000'000'000);

        const AudioThreadGuard guard;
        playhead.update(this);
    }

    juce::Optional<PositionInfo> getPosition() const override { return report; }

    auto values() const {
        return std::tuple(playhead.valid.load(), playhead.is_playing.load(), playhead.bpm.load(),
                          playhead.ppq_position.load(), playhead.time_in_samples.load());
    }

    juce::Optional<PositionInfo> report = PositionInfo();
    Playhead playhead;
};

TEST_F(PlayheadTest, KeepsTheLastReportWhileTheHostGivesNone) {
    // Without a host or a report only `valid` falls; the other values stay, unlike fields missing
    // from a report that did come, which take defaults.
    playhead.update(nullptr);
    EXPECT_EQ(values(), std::tuple(false, true, 93.5, 8.25, 5e9));

    playhead.update(this);
    EXPECT_EQ(values(), std::tuple(true, true, 93.5, 8.25, 5e9));

    report.reset();
    playhead.update(this);
    EXPECT_EQ(values(), std::tuple(false, true, 93.5, 8.25, 5e9));
}

TEST_F(PlayheadTest, MissingFieldsAndUnusableTemposTakeTheirDefaults) {
    report = PositionInfo();
    playhead.update(this);
    EXPECT_EQ(values(), std::tuple(true, false, 120.0, 0.0, 0.0));

    using Limits = std::numeric_limits<double>;
    // NaN fails every comparison, so a check for tempos at or below zero alone would let it
    // through.
    for (const double bpm : {0.0, -90.0, Limits::infinity(), Limits::quiet_NaN()}) {
        report->setBpm(bpm);
        playhead.update(this);
        EXPECT_EQ(playhead.bpm, 120.0) << bpm;
    }
}

} // namespace
} // namespace zent
