// A long session: in this process with all that the editor can do, and through the built bundle with what a host does.

#include "core/release_pool.h"
#include "decomposition/decomposition_job.h"
#include "patches/lane_exchange.h"
#include "stress_rig.h"
#include "support/audio_thread_guard.h"
#include "support/lanes/lane_sources.h"
#include "support/paths.h"
#include "support/recordings.h"
#include "synth/tarvo_synth.h"
#include "tail_bound.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/product.h"

#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <sys/wait.h>
#include <thread>

namespace zent {
namespace {

constexpr int RATE = 48000;
constexpr int BLOCK = 256;
constexpr int BLOCKS_PER_ACTION = 20;

/// Exact silence for longer than the longest echo, and than an effect takes to fall asleep, is silence for good.
constexpr int SILENT_BLOCKS = 6 * RATE / BLOCK;

/// A voice's grains may outlast its envelope by this much.
constexpr double VOICE_END_MARGIN_S = 0.5;

/// Keeps the delays' and the shimmers' loops below where they sustain themselves: a patch as it is must fall silent.
constexpr float MAX_FEEDBACK01 = 0.8f;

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

/// Follows the blocks after the last note: when the voices ended, and for how long the output has been silent.
struct SilenceWatch {
    /// Takes one block's peak, and whether the voices have ended.
    void note(float peak, bool voices_ended) {
        if (voices_ended && voices_end_s < 0.0)
            voices_end_s = seconds();
        silent_blocks = peak == 0.0f && voices_ended ? silent_blocks + 1 : 0;
        ++num_blocks;
    }

    bool is_silent() const { return silent_blocks >= SILENT_BLOCKS; }
    double seconds() const { return static_cast<double>(num_blocks) * BLOCK / RATE; }
    double sounding_s() const { return static_cast<double>(num_blocks - silent_blocks) * BLOCK / RATE; }

    int num_blocks = 0;
    int silent_blocks = 0;
    double voices_end_s = -1.0;
};

/// Renders silence after the last note until the output has been silent for good, or for longer than the patch
/// allows: its release, and the tails of its effects with every setting as far as its modulations take it.
template <typename PlayBlock, typename VoicesEnded>
void expect_silence_within_the_tails(const TailBound& bound, PlayBlock&& play_block, VoicesEnded&& voices_ended) {
    ASSERT_TRUE(std::isfinite(bound.total_s)) << "a loop of this patch sustains itself";
    SilenceWatch watch;
    const int max_blocks = static_cast<int>((bound.total_s + VOICE_END_MARGIN_S) * RATE / BLOCK) + SILENT_BLOCKS;
    while (watch.num_blocks < max_blocks && !watch.is_silent()) {
        const float peak = play_block();
        watch.note(peak, voices_ended());
    }
    std::printf("%s after %.1f s; the release allows %.1f s, and the effects %.1f s more\n",
                watch.is_silent() ? "Silent" : "Still sounding", watch.sounding_s(), bound.release_s,
                bound.total_s - bound.release_s);
    EXPECT_TRUE(watch.is_silent());
    EXPECT_GE(watch.voices_end_s, 0.0) << "a voice is stuck";
    EXPECT_LE(watch.voices_end_s, bound.release_s + VOICE_END_MARGIN_S);
}

struct StressSoak : StressRig {
    StressSoak() { editor.max_feedback01 = MAX_FEEDBACK01; }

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
        bounds.push_back(tail_bound(model));
        return file;
    }

    juce::File patch_file(const juce::String& name) const { return dir.getChildFile(name + PATCH_FILE_EXTENSION); }

    /// The patch with every kind of effect at its defaults, and random ones that are sure to sound.
    void write_patches() {
        editor.make_full_patch();
        patches.push_back(write_patch("full"));
        for (int i = stress_amount(1, 5); i > 0; --i) {
            editor.make_random_patch();
            editor.make_audible();
            patches.push_back(write_patch(juce::String(i)));
        }
    }

    std::vector<juce::File> patches;
    std::vector<TailBound> bounds; ///< Of each patch as it was written.
    RandomPlayer player{random.nextInt()};
    MpeHeapCalls mpe_heap_calls;
    juce::AudioBuffer<float> audio{2, BLOCK};
    std::atomic<int> num_blocks{0};
    int num_audible_blocks = 0;
};

/// Plays at the pace of a sound card on a thread of its own, until it is stopped.
template <typename PlayBlock>
std::jthread play_in_real_time(PlayBlock play_block) {
    return std::jthread([play_block](const std::stop_token& stop) mutable {
        auto due = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            play_block();
            std::this_thread::sleep_until(due += std::chrono::microseconds(1'000'000 * BLOCK / RATE));
        }
    });
}

struct StressSoakThreads : StressSoak {
    float play_block(juce::MidiBuffer midi) {
        {
            const AudioThreadGuard guard(mpe_heap_calls.count_for(midi));
            processor.processBlock(audio, midi);
        }
        EXPECT_TRUE(is_finite(audio));
        return peak_of(audio);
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

    double heap_without_history_mb() {
        if (const auto job = std::exchange(decomposition, nullptr))
            job->finish();
        model.load_patch(patches.front(), true);
        undo_manager.clearUndoHistory();
        get_ready_to_play(*this);
        return settled_heap_mb();
    }

    std::shared_ptr<DecompositionJob> decomposition;
    int most_voices = 0;
};

TEST_F(StressSoakThreads, EndsSilentWithNothingLeakedAndNothingAllocatedOnTheAudioThread) {
    write_patches();
    const double heap_before_mb = heap_without_history_mb();

    const int blocks_per_set = stress_amount(4, 60) * RATE / BLOCK;
    int num_actions = 0;
    for (int set = stress_amount(1, 10); set > 0 && !HasFailure(); --set) {
        {
            const int first_block = num_blocks;
            const auto audio_thread = play_in_real_time([this] {
                num_audible_blocks += play_block(player.play(BLOCK)) > 0.0f;
                most_voices = std::max(most_voices, static_cast<int>(model.synth->get_active_voices()));
                ++num_blocks;
            });
            for (int block = BLOCKS_PER_ACTION; block <= blocks_per_set; block += BLOCKS_PER_ACTION, ++num_actions) {
                act();
                pump_messages();
                ASSERT_TRUE(pump_until([&] { return num_blocks >= first_block + block; }));
            }
        }
        // The patch as the edits have left it, with its modulations and effects.
        pump_messages();
        play_block(player.let_go());
        expect_silence_within_the_tails(
            tail_bound(model), [this] { return play_block({}); },
            [this] { return model.synth->get_active_voices() == 0; });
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

/// What is left on the heap once the undo history is cleared again, and what that history held.
struct LoadCost {
    double left_mb = 0.0;
    double history_mb = 0.0;
};

/// glibc keeps, for every thread, a few freed blocks of each small size to hand out again, and counts them as in use.
/// The lanes' homogenizing threads keep theirs while they wait for the next computation, up to 240 KB each, and
/// which blocks they hold changes with every load. Without those caches the heap shows what the loads keep.
constexpr auto WITHOUT_THREAD_CACHES = "glibc.malloc.tcache_count=0";

bool runs_without_thread_caches() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables != nullptr && juce::String(tunables).contains(WITHOUT_THREAD_CACHES);
}

/// Whether the report that a test run wrote says that it ran the test to its end: an exit status of 0 means as much
/// when the filter matched nothing, or when the test was skipped.
bool ran_to_its_end(const juce::File& report) {
    const auto suites = juce::JSON::parse(report)["testsuites"];
    if (!suites.isArray() || suites.size() != 1 || suites[0]["testsuite"].size() != 1)
        return false;
    const auto test = suites[0]["testsuite"][0];
    return test["status"] == "RUN" && test["result"] == "COMPLETED";
}

/// Runs the current test again in a process of its own without the threads' caches, which glibc sets up only as a
/// process starts; its output goes where this one's goes. Not a shard of a larger run, as this one may be.
void run_again_without_thread_caches() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const auto all_tunables =
        (tunables != nullptr && *tunables != 0 ? juce::String(tunables) + ":" : juce::String()) + WITHOUT_THREAD_CACHES;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const auto program = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    const juce::TemporaryFile report(".json");
    const auto command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX GLIBC_TUNABLES=" + all_tunables.quoted('\'') +
                         " " + program.getFullPathName().quoted('\'') +
                         " --gtest_brief=1 --gtest_filter=" + juce::String(test->test_suite_name()) + "." +
                         test->name() +
                         " --gtest_output=" + ("json:" + report.getFile().getFullPathName()).quoted('\'');
    std::fflush(stdout);
    const int status = std::system(command.toRawUTF8());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with status " << status;
    EXPECT_TRUE(ran_to_its_end(report.getFile())) << command << " did not run the test to its end";
}

TEST_F(StressSoak, LoadsCostOnlyWhatTheUndoHistoryHolds) {
    if (!AudioThreadGuard::is_available())
        GTEST_SKIP() << "the heap cannot be measured";
    if (!runs_without_thread_caches())
        return run_again_without_thread_caches();

    const int lane_length = stress_amount(RATE / 4, 2 * RATE);
    for (const int patch : {0, 1}) {
        for (int lane = 0; lane < NUM_LANES; ++lane)
            model.lane_manager->set_lane_source(lane, make_stereo_lane_src(lane_length, 2 * lane + patch + 1), "fill");
        write_patch(juce::String(patch));
    }
    const double samples_mb = NUM_LANES * 2.0 * lane_length * sizeof(float) / 1e6;

    constexpr int NUM_LOADS = 100;
    const auto load_repeatedly = [&](int num_patches) {
        undo_manager.clearUndoHistory();
        const double before_mb = settled_heap_mb();
        for (int i = 0; i < NUM_LOADS; ++i)
            EXPECT_TRUE(model.load_patch(patch_file(juce::String(i % num_patches)), true));
        const double loaded_mb = settled_heap_mb();
        undo_manager.clearUndoHistory();
        const double after_mb = settled_heap_mb();
        return LoadCost{after_mb - before_mb, loaded_mb - after_mb};
    };
    const auto alternating = load_repeatedly(2);
    const auto same = load_repeatedly(1);

    std::printf("After %d loads of patches with %.1f MB of embedded samples each, the undo history holds %.1f MB, "
                "or %.1f MB if it is the same patch each time; all else grows by %.1f MB\n",
                NUM_LOADS, samples_mb, alternating.history_mb, same.history_mb,
                std::max(alternating.left_mb, same.left_mb));

    // Each load's step holds the samples that it replaced, and nothing that was already there.
    EXPECT_LT(alternating.history_mb, 1.1 * NUM_LOADS * samples_mb);
    EXPECT_GT(alternating.history_mb, 0.9 * (NUM_LOADS - 1) * samples_mb);
    EXPECT_LT(same.history_mb, 2.0 * samples_mb);
    for (const auto& cost : {alternating, same})
        EXPECT_LT(cost.left_mb, 0.5 * samples_mb);
}

/// A host's instance of the built bundle: MPE playing and patch loads while it plays, and what the host saves. The
/// drops, decompositions and undo of the soak above belong to the editor, and stay in this process.
struct StressHostedSoakThreads : StressSoak {
    /// The bundle's JUCE turns the host's MIDI into events of its own and back, in another order within a block, so
    /// its MPE instruments allocate at other moments than a copy here does. A block with no key or pedal in it must
    /// make no heap call at all; the blocks with them, taken together, as many as the copy makes.
    float play_block(juce::MidiBuffer midi) {
        const bool moves_notes = std::ranges::any_of(midi, [](const auto event) {
            const auto message = event.getMessage();
            return message.isNoteOnOrOff() || message.isSustainPedalOn() || message.isSustainPedalOff() ||
                   message.isSostenutoPedalOn() || message.isSostenutoPedalOff();
        });
        const int copy_calls = mpe_heap_calls.count_for(midi);
        if (moves_notes) {
            mpe_calls_of_copy += copy_calls;
            mpe_calls += AudioThreadGuard::count_heap_calls([&] { plugin.instance().processBlock(audio, midi); });
        } else {
            const AudioThreadGuard guard;
            plugin.instance().processBlock(audio, midi);
        }
        EXPECT_TRUE(is_finite(audio));
        return peak_of(audio);
    }

    /// Strikes middle C and lets it go eight blocks later.
    float play_note() {
        constexpr int LENGTH = 8 * BLOCK;
        const auto note = one_note(LENGTH - 1);
        float peak = 0.0f;
        for (int start = 0; start < LENGTH; start += BLOCK) {
            juce::MidiBuffer midi;
            midi.addEvents(note, start, BLOCK, -start);
            peak = std::max(peak, play_block(midi));
        }
        return peak;
    }

    void load(size_t patch) {
        current_patch = patch;
        plugin.set_state(bytes_of(patches[patch]));
    }

    HostedPlugin plugin{bare_bundle()};
    size_t current_patch = 0;
    int mpe_calls = 0;
    int mpe_calls_of_copy = 0;
};

TEST_F(StressHostedSoakThreads, EndsSilentWithNothingAllocatedOnTheAudioThread) {
    write_patches();
    load(0);
    ASSERT_TRUE(pump_until([&] { return play_note() > 1e-5f; }));

    const int blocks_per_set = stress_amount(4, 60) * RATE / BLOCK;
    int num_loads = 0;
    for (int set = stress_amount(1, 10); set > 0 && !HasFailure(); --set) {
        {
            const int first_block = num_blocks;
            const auto audio_thread = play_in_real_time([this] {
                num_audible_blocks += play_block(player.play(BLOCK)) > 0.0f;
                ++num_blocks;
            });
            for (int block = BLOCKS_PER_ACTION; block <= blocks_per_set; block += BLOCKS_PER_ACTION) {
                if (one_in(random, 8)) {
                    load(static_cast<size_t>(random.nextInt(static_cast<int>(patches.size()))));
                    ++num_loads;
                } else if (one_in(random, 4)) {
                    EXPECT_GT(plugin.get_state().getSize(), 0);
                }
                ASSERT_TRUE(pump_until([&] { return num_blocks >= first_block + block; }));
            }
        }
        play_block(player.let_go());
        expect_silence_within_the_tails(
            bounds[current_patch], [this] { return play_block({}); }, [] { return true; });
    }

    std::printf("%d blocks, %d of them audible, %d loads; JUCE's MPE instruments made %d heap calls, and a copy %d\n",
                num_blocks.load(), num_audible_blocks, num_loads, mpe_calls, mpe_calls_of_copy);
    EXPECT_GT(num_audible_blocks, 0);
    if (AudioThreadGuard::is_available()) {
        EXPECT_LE(mpe_calls, mpe_calls_of_copy + mpe_calls_of_copy / 20 + 20);
    }
}

} // namespace
} // namespace zent
