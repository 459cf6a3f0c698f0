/*
 * Plays notes through a whole synth and checks what its lanes put out: which tones sound and how
 * loud, where grains read their source, and how long a source stays alive. Lanes or channels are
 * mostly filled with tones of different frequencies, so that the frequencies found in the output
 * tell which of them was heard. New sources and requests for grain positions take effect while a
 * block is rendered, so a test renders after such a change before it looks. The last test renders
 * on a second thread while the first one edits.
 */
#include "support/audio_thread_guard.h"
#include "support/params/fake_source.h"
#include "support/synth/synth_rig.h"

#include <gmock/gmock.h>

#include <thread>

namespace zent {
namespace {

using test::amplitude_at;
using test::peak_of;
using testing::ElementsAre;

struct SynthLanes : testing::Test, SynthRig {
    // Resets the synth first, so that notes of an earlier call don't sound in this one, while
    // parameters and lane sources stay as set. Key 69 plays the tones at their own frequency:
    // tone(400) is heard at 400 Hz.
    Audio play(int key = 69) {
        synth.reset();
        note_on(key);
        return render(9600);
    }

    /// Those of the given tones that are in the signal.
    static std::vector<int> tones_in(std::span<const float> signal, std::initializer_list<int> tones = {400, 600}) {
        std::vector<int> found;
        std::ranges::copy_if(tones, std::back_inserter(found), [&](int hz) { return amplitude_at(signal, hz) > 0.02; });
        return found;
    }

    // Takes consecutive keys from 30 up, so 64 notes end at key 93; more than 98 would pass MIDI's
    // highest key, 127.
    void hold_notes(int count) {
        for (int key = 30; key < 30 + count; ++key)
            note_on(key);
        render_block();
    }
};

TEST_F(SynthLanes, ANoteInTheVeryFirstBlockPlaysWhatHasBeenPublished) {
    synth.set_lane_samples(0, tone(400), {});
    EXPECT_THAT(tones_in(play().left), ElementsAre(400));
}

TEST_F(SynthLanes, MonoModeChoosesTheChannelsOfAStereoSourceOnly) {
    struct Case {
        bool stereo_source;
        float mono_mode;
        std::vector<int> left, right;
    };
    // Modes 1 and 2 put the left or the right channel on both sides. A source without a right
    // channel plays on both sides even in mode 2, which would otherwise pick a missing channel.
    for (const auto& c : {Case{true, 0, {400}, {600}},
                          {true, 1, {400}, {400}},
                          {true, 2, {600}, {600}},
                          {false, 0, {400}, {400}},
                          {false, 2, {400}, {400}}}) {
        fill_lane(4, tone(400), c.stereo_source ? tone(600) : nullptr);
        set_lanes("mono_mode", c.mono_mode);
        const auto audio = play();
        EXPECT_EQ(tones_in(audio.left), c.left) << c.mono_mode;
        EXPECT_EQ(tones_in(audio.right), c.right) << c.mono_mode;
    }
}

TEST_F(SynthLanes, SwitchesAndLinksDecideWhichLanesSoundAndHowLoud) {
    fill_lane(0, tone(400));
    fill_lane(5, tone(600));
    // Lanes count from 0 to 5, as the six gains at the end show, so this index is one past the
    // last and must not disturb the others.
    synth.set_lane_samples(6, tone(), {});
    set("is_grain_gain_linked", 0.0f);
    set("lane_0_grain_gain", 0.0f);
    set("linked_grain_gain", 2.0f);
    EXPECT_THAT(tones_in(play().left), ElementsAre(600));

    set("is_grain_gain_linked", 1.0f);
    EXPECT_THAT(tones_in(play().left), ElementsAre(400, 600));

    set("lane_on_5", 0.0f);
    EXPECT_THAT(tones_in(play().left), ElementsAre(400));
    // The linked gain of 2 holds for the lanes that are on, also for lane 0 with its own gain of
    // 0; a lane switched off reports 0.
    EXPECT_THAT(synth.get_lane_grain_gains(), testing::Pointwise(testing::FloatNear(1e-5f), {2, 2, 2, 2, 2, 0}));
}

TEST_F(SynthLanes, PitchSettingsAddUpAndAVoicesModulationIsItsOwn) {
    fill_lane(0, tone());
    set_lanes("transpose", -2.6f);
    set_lanes("pitch", 2.5f);
    set_lanes("detune", 50.0f);
    set("is_pitch_linked", 1.0f);
    const auto source = std::make_shared<FakeSource>();
    source->per_voice = 0.25f;
    modulate(*registry->get("linked_pitch"), {{source, 1.0f}});

    note_on(69, 2);
    note_on(69, 3);
    // Transpose counts in whole semitones, so -2.6 acts as -3, and -3 + 2.5 + 0.5 from the detune
    // is 0: one voice stays at 440 Hz. The modulation lifts only the other, by an octave.
    EXPECT_THAT(tones_in(render(9600).left, {220, 440, 660, 880}), ElementsAre(440, 880));
}

TEST_F(SynthLanes, StartDirectionAndKeepPosPlaceTheGrains) {
    const auto position_of_next_note = [&] {
        play();
        synth.grain_positions->requested = true;
        render_block(1);
        return std::ranges::min(synth.grain_positions->get_lane(0), {}, &GrainPos::amplitude).position;
    };
    fill_lane(0, tone());
    set_lanes("grain_size", 0.005f);
    set_lanes("start_pos", 0.5f);
    // A play() moves the position by 0.1 of the source: 0.5 + 0.1 forward, then 0.5 - 0.1
    // backward. With "cont" the next note ignores the start position and goes on from 0.4 to 0.3.
    EXPECT_NEAR(position_of_next_note(), 0.6f, 0.005f);
    set_lanes("grain_dir", 1.0f);
    EXPECT_NEAR(position_of_next_note(), 0.4f, 0.005f);
    set_lanes("cont", 1.0f);
    EXPECT_NEAR(position_of_next_note(), 0.3f, 0.005f);
}

TEST_F(SynthLanes, EachBusHasItsOwnLevelAndPan) {
    fill_lane(0, tone());
    set("out_1", 0.0f);
    set("pan_1", -1.0f);
    set("out_2", -20.0f);
    set("pan_2", 1.0f);
    note_on(69);
    render(512);

    const auto peak = [](const ChannelBuffer& channel) { return peak_of({channel.data, MAX_BLOCK_SIZE}); };
    // -20 dB is a factor of 0.1. The buses are panned to opposite sides, so the loud side of one
    // is compared with the loud side of the other.
    EXPECT_NEAR(peak(synth.bus_2->right) / peak(synth.bus_1->left), 0.1f, 1e-4f);
    EXPECT_NEAR(peak(synth.bus_2->left) / peak(synth.bus_2->right), 0.003f, 1e-4f);
    EXPECT_EQ(peak(block.right), peak(synth.bus_1->right));
}

TEST_F(SynthLanes, AnExchangedSourceTakesOverWhileOldGrainsFinish) {
    // Moved into the lane below, so that the test keeps only a weak pointer and can't prolong the
    // source's life itself.
    auto old_set = tone(400);
    const std::weak_ptr old_alive = old_set;
    fill_lane(0, std::move(old_set));
    set_lanes("grain_size", 0.2f);
    set_lanes("grain_density", 20.0f);
    note_on(69);
    note_on(70);
    // Leaves a voice that has played the old source and then falls idle, for the last check.
    note_off(70);
    render(1024);

    const auto new_set = tone(600);
    synth.set_lane_samples(0, new_set, {});
    const auto holders_before = new_set.use_count();
    render(4608);
    EXPECT_GE(new_set.use_count(), holders_before + 3) << "The slot, the synth and the player.";
    release_pool->sweep();
    EXPECT_FALSE(old_alive.expired());

    render(9600);
    EXPECT_THAT(tones_in(render(4800).left), ElementsAre(600));
    EXPECT_FALSE(old_alive.expired()) << "Rendering must not free it.";
    release_pool->sweep();
    EXPECT_TRUE(old_alive.expired()) << "Not even the idle voice may keep it.";
}

TEST_F(SynthLanes, GrainPositionsArePublishedOnRequestInEqualShares) {
    auto& store = *synth.grain_positions;
    for (int lane = 0; lane < NUM_LANES; ++lane)
        fill_lane(lane, tone());
    set_lanes("grain_size", 0.05f);
    set_lanes("grain_density", 42.0f);
    hold_notes(40);
    render(2048);
    EXPECT_EQ(store.total_count(), 0);
    EXPECT_EQ(synth.get_grains_total(), 0);

    store.requested = true;
    render_block();
    EXPECT_FALSE(store.requested);
    EXPECT_GT(synth.get_grains_total(), 40 * 200);

    GrainPositions copy(store.lane_capacity);
    copy.copy_from(store);
    EXPECT_EQ(copy.count_voices(), 40);
    std::array<int, 40> per_voice{};
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        EXPECT_LE(copy.get_lane(lane).size(), 1000u);
        for (const auto& grain : copy.get_lane(lane)) {
            ++per_voice.at(static_cast<size_t>(grain.voice));
            ASSERT_TRUE(grain.position >= 0.0f && grain.position < 0.1f && grain.amplitude <= 0.5f);
        }
    }
    // A lane publishes at most 1000 grains, which 40 voices share equally: 25 each, and over 6
    // lanes 150. The total above, over 200 a voice, shows that there were more grains than room.
    EXPECT_EQ(std::ranges::max(per_voice), 150);
}

TEST_F(SynthLanes, TheHighestPitchOnOddSourcesStaysInsideThem) {
    set_lanes("cycle_mode", 1.0f);
    set_lanes("transpose", 24.0f);
    set_lanes("pitch", 24.0f);
    set("pb_range", 48.0f);
    set("glide_range", 60.0f);
    int lane = 0;
    // Three pairs of rate and pitch times two lengths, one of them empty, fill all six lanes.
    for (const auto& [rate, pitch] : {std::pair{48000.0, 440.0}, {1e6, 0.1}, {0.1, 1e6}})
        for (const int length : {0, 100})
            fill_lane(lane++, std::make_shared<MultiMonoSample>(test::white_noise(length), rate, pitch, 10));

    send(juce::MidiMessage::pitchWheel(1, 16383));
    send(juce::MidiMessage::pitchWheel(2, 16383));
    note_on(127, 2);
    note_on(0, 3);
    EXPECT_LT(peak_of(render(9600).left), 10.0f);
}

using SynthLanesThreads = SynthLanes;

TEST_F(SynthLanesThreads, AllVoicesPlayThroughEditsWithoutTouchingTheHeap) {
    const auto small_set = [] { return std::make_shared<MultiMonoSample>(test::white_noise(2000), RATE, 440.0, 10); };
    fill_lane(0, small_set(), small_set());
    set_lanes("grain_size", 0.01f);
    hold_notes(64);
    ASSERT_EQ(synth.get_active_voices(), 64);

    // Declared before the thread that counts in it, so that it outlives the thread, which is
    // stopped and joined at the end of the test.
    std::atomic<int> blocks{0};
    std::jthread audio_thread([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            // JUCE allocates for notes, so they start outside the guard.
            if (synth.get_active_voices() == 0)
                hold_notes(64);
            const AudioThreadGuard guard;
            render_block();
            ++blocks;
        }
    });

    for (int edit = 0; edit < 24; ++edit) {
        synth.set_lane_samples(edit % 2, small_set(), edit % 3 == 0 ? nullptr : small_set());
        const auto envelope = add(make_adsr_tree());
        provider->add_mod_src(std::make_shared<ModSrcADSR>(envelope, get_object_id(envelope), synth));
        set("fil_mode", static_cast<float>(edit % 6));
        // Silences the voices at edits 7, 15 and 23, after which the audio thread starts all the
        // notes again.
        if (edit % 8 == 7)
            synth.reset_all();
        // The flag hands the store over: rendering fills it only while the flag is set and then
        // clears it, so this thread reads only while it is clear.
        if (!synth.grain_positions->requested) {
            EXPECT_LE(synth.grain_positions->count_voices(), 64);
            synth.grain_positions->requested = true;
        }

        // Waits until four more blocks are counted, so that rendering meets each edit, and the new
        // envelope, before the envelope is removed and the pool swept.
        for (const int until = blocks + 4; blocks < until;)
            std::this_thread::yield();
        provider->remove_mod_src(get_object_id(envelope));
        release_pool->sweep();
    }
}

} // namespace
} // namespace zent
