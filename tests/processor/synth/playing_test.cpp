/*
 * Plays chords through a processor whose first lane holds a loaded source, and measures the peak
 * of the next samples to tell whether notes live or have ended. The second test renders on its own
 * thread while the test thread exchanges lanes, edits the strip and loads states. Lane sources are
 * made ready by jobs, so an exchange pumps messages until no job is left.
 */
#include "lanes/lane_src_state_manager.h"
#include "modulation/mod_strip_state.h"
#include "support/audio_thread_guard.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "synth/tarvo_synth.h"

#include <gtest/gtest.h>

#include <thread>

namespace zent {
namespace {

// Keys rise from 40 without gaps, so chord(3) holds 40, 41 and 42, all at sample 0. No note-offs
// are sent; the notes last until something else ends them.
juce::MidiBuffer chord(int num_notes) {
    juce::MidiBuffer midi;
    for (int key = 40; key < 40 + num_notes; ++key)
        midi.addEvent(juce::MidiMessage::noteOn(1, key, 1.0f), 0);
    return midi;
}

struct Playing : testing::Test, ProcessorRig {
    Playing() {
        model.lane_manager->set_embed_samples(true);
        exchange_lane(0);
        render(9 * MAX_BLOCK_SIZE);
    }

    void exchange_lane(int lane) {
        model.lane_manager->set_lane_source(lane, make_stereo_lane_src(), "exchange");
        EXPECT_TRUE(pump_until([&] { return model.count_lane_jobs() == 0; }));
        pump_messages();
    }

    float peak_of_next(int num_samples, const juce::MidiBuffer& midi = {}) {
        return render(num_samples, midi).getMagnitude(0, num_samples);
    }
};

TEST_F(Playing, AResetARateChangeOrALoadEndsTheNotesAndTheNextOneSounds) {
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"reset", [&] { processor.reset(); }},
        {"rate change", [&] { prepare(96000.0, 256); }},
        {"load", [&] { load(save()); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        EXPECT_GT(peak_of_next(512, chord(3)), 0.0f);
        stop();
        // No MIDI is passed here, so a level above zero could come only from the old chord.
        EXPECT_EQ(peak_of_next(256), 0.0f);
        EXPECT_EQ(model.synth->get_active_voices(), 0);
    }

    load(save());
    render(256, chord(1));
    EXPECT_GT(peak_of_next(256), 0.0f);
}

using PlayingThreads = Playing;

TEST_F(PlayingThreads, AllVoicesPlayThroughExchangesStripEditsAndLoadsWithoutTouchingTheHeap) {
    // Declared before the thread, which stops and joins in its destructor, so the counter outlives
    // the last increment.
    std::atomic<int> blocks{0};
    std::jthread audio_thread([&](const std::stop_token& stop) {
        juce::AudioBuffer<float> audio(2, MAX_BLOCK_SIZE);
        juce::MidiBuffer no_midi;
        while (!stop.stop_requested()) {
            // JUCE allocates for notes, so they start outside the guard.
            if (model.synth->get_active_voices() < 64)
                render(MAX_BLOCK_SIZE, chord(64));
            const AudioThreadGuard guard;
            processor.processBlock(audio, no_midi);
            ++blocks;
        }
    });
    // The inner capture reads the counter at the call, so this waits for ten more guarded blocks:
    // called at 37, it waits for 47. A failed assertion leaves only this lambda.
    const auto let_play = [&] { ASSERT_TRUE(pump_until([&, until = blocks + 10] { return blocks >= until; })); };

    for (int round = 0; round < 3; ++round) {
        exchange_lane(round);
        const auto envelope = model.mod_strip->add_mod_src("ADSR");
        let_play();
        model.mod_strip->remove_mod_src(envelope);
        model.synth->reset_all();
        let_play();
        load(save());
        let_play();
        undo_manager.undo();
        let_play();
    }
}

} // namespace
} // namespace zent
