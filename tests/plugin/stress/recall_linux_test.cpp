/*
 * Checks that a random patch survives saving and loading, both as a tree and as sound, and that
 * undo and redo lead exactly back and forth through a long random history. Sources synced to tempo
 * are ruled out before any patch is made, since their rates would change without an edit and spoil
 * the comparisons.
 */
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "stress_rig.h"
#include "support/paths.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/settings_keys.h"

namespace zent {
namespace {

using StressRecall = StressRig;

juce::AudioBuffer<float> perform(ProcessorRig& rig, int seed) {
    constexpr int LENGTH = 12'000;
    rig.prepare(44100.0, 256);
    get_ready_to_play(rig);
    auto midi = RandomPlayer(seed).play(LENGTH);
    // The random part may hold few events or none, so a fixed note is added. It ends halfway,
    // which leaves 6000 samples for its release.
    midi.addEvents(one_note(LENGTH / 2), 0, LENGTH, 0);
    return rig.render(LENGTH, midi);
}

float largest_difference(juce::AudioBuffer<float> a, const juce::AudioBuffer<float>& b) {
    // Adding with a gain of -1 subtracts, which is why the first buffer is taken by value. Both
    // need two channels and the same length.
    for (int channel = 0; channel < 2; ++channel)
        a.addFrom(channel, 0, b, channel, 0, b.getNumSamples(), -1.0f);
    return peak_of(a);
}

TEST_F(StressRecall, ANewInstanceGivesBackTheSameTreeAndTheSameAudio) {
    const int rounds = stress_amount(2, 100);
    int num_audible = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        open_settings_file()->setValue(SAVE_SAMPLES_IN_PATCH, round % 2 == 0);
        ProcessorRig author;
        RandomEditor author_edits(author, random);
        author_edits.may_sync_to_tempo = false;
        author_edits.make_random_patch();
        author.state.set_patch_name("Random", true);
        const auto saved = author.save();

        HostedPlugin plugin(built_bundle());
        plugin.set_state(saved);
        EXPECT_TRUE(same_tree(read_tree(plugin.get_state()), read_tree(saved)));

        // A host cannot tell when the lanes are ready, so the audio is compared in this process.
        author_edits.remove_chance();
        author_edits.make_audible();
        ProcessorRig recalled;
        // Saved afresh, because the two calls above changed the patch since the first save.
        recalled.load(author.save());
        const auto original = perform(author, round);
        EXPECT_EQ(largest_difference(perform(recalled, round), original), 0.0f) << "of " << peak_of(original);
        // Two silent renders would also match, so the test demands at least one audible patch in
        // the end.
        num_audible += peak_of(original) > 1e-5f;
    }
    std::printf("%d of %d patches were audible\n", num_audible, rounds);
    EXPECT_GT(num_audible, 0);
}

TEST_F(StressRecall, UndoAndRedoWalkTheWholeHistory) {
    editor.may_sync_to_tempo = false;
    editor.make_random_patch();
    const auto other_patch = save();

    for (int round = stress_amount(2, 100); round > 0; --round) {
        SCOPED_TRACE(round);
        const auto first = snapshot();
        // Cleared after the snapshot, so that undoing everything ends at exactly that tree.
        undo_manager.clearUndoHistory();
        for (int step = 0; step < 60; ++step) {
            // A load must be undoable like an edit, as the way back to the first tree leads
            // through it.
            if (one_in(random, 30))
                load(other_patch);
            else
                editor.edit();
        }
        const auto last = snapshot();

        // Between two steps all that is deferred gets its turn: a value written back would end the redo history.
        const auto count_steps = [&](const auto& take_step) {
            int count = 0;
            for (; take_step(); ++count) {
                pump_messages();
                save();
            }
            return count;
        };
        const int num_undone = count_steps([&] { return undo_manager.undo(); });
        // Some edits change nothing and leave no step, so fewer than 60 is normal; too few would
        // make the walk prove little.
        ASSERT_GT(num_undone, 20);
        ASSERT_TRUE(same_tree(snapshot(), first));
        ASSERT_EQ(count_steps([&] { return undo_manager.redo(); }), num_undone);
        ASSERT_TRUE(same_tree(snapshot(), last));
    }
}

} // namespace
} // namespace zent
