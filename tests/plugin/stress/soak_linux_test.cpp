// A long session. It runs in this process, because a host can neither drop a file nor undo.

#include "core/release_pool.h"
#include "decomposition/decomposition_job.h"
#include "effects/fx_strip_state.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "patches/lane_exchange.h"
#include "stress_rig.h"
#include "support/audio_thread_guard.h"
#include "support/lanes/lane_sources.h"
#include "support/recordings.h"
#include "synth/tarvo_synth.h"
#include "vocabulary/product.h"

#include <chrono>
#include <malloc.h>
#include <thread>

namespace zent {
namespace {

constexpr int RATE = 48000;
constexpr int BLOCK = 256;
constexpr int BLOCKS_PER_ACTION = 20;

/// JUCE's MPE instrument grows and shrinks its list of notes. This one is given the same MIDI as the instance's two,
/// the synth's and the display's, and so tells which heap calls are not ours.
class MpeHeapCalls {
public:
    MpeHeapCalls() {
        juce::MPEZoneLayout layout;
        layout.setLowerZone(15);
        instrument.setZoneLayout(layout);
    }

    int count_for(const juce::MidiBuffer& midi) {
        return 2 * AudioThreadGuard::count_heap_calls([this, &midi] {
                   for (const auto event : midi)
                       instrument.processNextMidiEvent(event.getMessage());
               });
    }

private:
    juce::MPEInstrument instrument;
};

struct StressSoak : StressRig {
    /// Once the background work is done and the release pool is empty. The sanitizers' allocators do not tell.
    double settled_heap_mb() {
        wait_for_lanes(*this);
        for (int pass = 0; pass < 4; ++pass)
            juce::SharedResourcePointer<ReleasePool>()->sweep();
        if (!AudioThreadGuard::is_available())
            return 0.0;
        const auto heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
    }

    juce::File write_patch(const juce::String& name) {
        const auto file = patch_file(name);
        EXPECT_TRUE(model.save_patch(file));
        return file;
    }

    juce::File patch_file(const juce::String& name) const { return dir.getChildFile(name + PATCH_FILE_EXTENSION); }
};

struct StressSoakThreads : StressSoak {
    float play_block(juce::MidiBuffer midi) {
        {
            const AudioThreadGuard guard(mpe_heap_calls.count_for(midi));
            processor.processBlock(audio, midi);
        }
        EXPECT_TRUE(is_finite(audio));
        return peak_of(audio);
    }

    /// No faster than a sound card would ask.
    void play_in_real_time(const std::stop_token& stop) {
        auto due = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            num_audible_blocks += play_block(player.play(BLOCK)) > 0.0f;
            most_voices = std::max(most_voices, static_cast<int>(model.synth->get_active_voices()));
            ++num_blocks;
            std::this_thread::sleep_until(due += std::chrono::microseconds(1'000'000 * BLOCK / RATE));
        }
    }

    void act() {
        const int choice = random.nextInt(40);
        const int lane = random.nextInt(NUM_LANES);
        const auto recording = recording_file(pick(random, {"elec_blip", "drum_snare_hard", "elec_twang"}));
        if (choice < 3)
            EXPECT_TRUE(model.load_patch(pick(random, patches), true));
        else if (choice < 5)
            model.set_lane_source_from_audio_file(lane, recording);
        else if (choice < 6)
            decomposition = model.decompose_audio_file(recording);
        else if (choice < 7)
            LaneExchange(model.get_lane_access(), [](const juce::String& error) {
                ADD_FAILURE() << error;
            }).take_all_timbres_from_patch(pick(random, patches), exchange_names::DROP_TIMBRES);
        else if (choice < 8)
            save();
        else if (choice < 16)
            undo_manager.undo();
        else if (choice < 22)
            undo_manager.redo();
        else
            editor.edit();
    }

    /// A random patch may have a release of 20 s and echoes that never end, so the tails are cut short by editing it.
    void expect_silence_after_letting_go() {
        play_block(player.let_go());
        const auto envelope = model.mod_strip->get_tree().getChildWithName(ids::MAIN_ADSR);
        model.mod_registry->remove_modulations_to_params_of(envelope);
        model.param_registry->get_dyn_param(envelope, "R")->set_value(0.01f);
        while (model.fx_strip->get_num_slots() > 0)
            model.fx_strip->remove_fx_at(0);
        pump_messages();

        for (int block = 0; block < 60 * RATE / BLOCK && model.synth->get_active_voices() > 0; ++block)
            play_block({});
        EXPECT_EQ(model.synth->get_active_voices(), 0);
        play_block({});
        EXPECT_EQ(play_block({}), 0.0f);
    }

    double heap_without_history_mb() {
        if (const auto job = std::exchange(decomposition, nullptr))
            job->finish();
        model.load_patch(patches.front(), true);
        undo_manager.clearUndoHistory();
        get_ready_to_play(*this);
        return settled_heap_mb();
    }

    std::vector<juce::File> patches;
    std::shared_ptr<DecompositionJob> decomposition;

    RandomPlayer player{random.nextInt()};
    MpeHeapCalls mpe_heap_calls;
    juce::AudioBuffer<float> audio{2, BLOCK};
    std::atomic<int> num_blocks{0};
    int num_audible_blocks = 0;
    int most_voices = 0;
};

TEST_F(StressSoakThreads, EndsSilentWithNothingLeakedAndNothingAllocatedOnTheAudioThread) {
    editor.make_full_patch();
    patches.push_back(write_patch("full"));
    for (int i = stress_amount(1, 5); i > 0; --i) {
        editor.make_random_patch();
        editor.make_audible();
        patches.push_back(write_patch(juce::String(i)));
    }
    const double heap_before_mb = heap_without_history_mb();

    const int blocks_per_set = stress_amount(4, 60) * RATE / BLOCK;
    int num_actions = 0;
    for (int set = stress_amount(1, 10); set > 0 && !HasFailure(); --set) {
        {
            const int first_block = num_blocks;
            const std::jthread audio_thread([this](const std::stop_token& stop) { play_in_real_time(stop); });
            for (int block = BLOCKS_PER_ACTION; block <= blocks_per_set; block += BLOCKS_PER_ACTION, ++num_actions) {
                act();
                pump_messages();
                ASSERT_TRUE(pump_until([&] { return num_blocks >= first_block + block; }));
            }
        }
        expect_silence_after_letting_go();
    }

    const double heap_with_history_mb = settled_heap_mb();
    const double heap_after_mb = heap_without_history_mb();
    std::printf("%d actions, %d blocks, %d of them audible, up to %d voices\n", num_actions, num_blocks.load(),
                num_audible_blocks, most_voices);
    std::printf("Heap: %.1f MB before, %.1f MB at the end, %.1f MB with the first patch and no history\n",
                heap_before_mb, heap_with_history_mb, heap_after_mb);
    EXPECT_GT(num_audible_blocks, 0);
    EXPECT_LT(heap_after_mb - heap_before_mb, 16.0);
}

TEST_F(StressSoak, LoadsCostOnlyWhatTheUndoHistoryHolds) {
    if (!AudioThreadGuard::is_available())
        GTEST_SKIP() << "the heap cannot be measured";

    for (const int patch : {0, 1}) {
        for (int lane = 0; lane < NUM_LANES; ++lane)
            model.lane_manager->set_lane_source(lane, make_stereo_lane_src(stress_amount(RATE / 4, 2 * RATE), lane + 1),
                                                "fill");
        write_patch(juce::String(patch));
    }

    const int num_loads = stress_amount(20, 100);
    for (const int num_patches : {1, 2}) {
        undo_manager.clearUndoHistory();
        const double before_mb = settled_heap_mb();
        for (int i = 0; i < num_loads; ++i)
            ASSERT_TRUE(model.load_patch(patch_file(juce::String(i % num_patches)), true));
        const double loaded_mb = settled_heap_mb();
        undo_manager.clearUndoHistory();
        const double after_mb = settled_heap_mb();

        std::printf("%d loads of %d patch(es) of %.1f MB in turn: the undo history holds %.1f MB\n", num_loads,
                    num_patches, static_cast<double>(patch_file("0").getSize()) / 1e6, loaded_mb - after_mb);
        EXPECT_LT(after_mb - before_mb, 4.0);
    }
}

} // namespace
} // namespace zent
