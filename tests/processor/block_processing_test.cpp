#include "processor/model.h"
#include "processor/output_stage.h"
#include "processor/plugin_processor.h"
#include "support/audio_thread_guard.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>

namespace zent {
namespace {

using juce::MidiMessage;
using testing::ElementsAre;
using testing::Pair;

/// Puts out the number of each sample, negated on the right, and writes down what it was given.
struct CountingModel : Model {
    // Room is taken up front because render also runs under the AudioThreadGuard, where growing a
    // vector would count as an allocation. The dense test brings 4096 events, well below the
    // 10,000.
    explicit CountingModel(PluginProcessor& owner) : Model(owner) {
        chunks.reserve(100);
        events.reserve(10'000);
    }

    void prepare(double) override {}
    void reset() override {}
    void request_stop() override {}

    void render(juce::MidiBuffer& midi, int num_samples) override {
        for (const auto event : midi)
            events.emplace_back(static_cast<int>(chunks.size()), event.samplePosition);
        // Added only after the chunk's events, so that the size they read is this chunk's index,
        // counted from 0.
        chunks.push_back(num_samples);
        // The mode is read while rendering, as the processor is expected to put the host's back
        // before processBlock returns.
        denormals_were_off = juce::FloatVectorOperations::areDenormalsDisabled();

        for (int i = 0; i < num_samples; ++i) {
            output.left[i] = next_sample++;
            output.right[i] = -output.left[i];
        }
    }

    std::vector<int> chunks;
    std::vector<std::pair<int, int>> events; ///< Chunk and position.
    bool denormals_were_off = false;
    // Runs on across chunks and blocks. A float holds whole numbers exactly up to 16,777,216, so
    // the tests may compare samples for equality.
    float next_sample = 0.0f;
};

struct Blocks : testing::Test, PluginProcessor {
    std::shared_ptr<Model> get_model() override { return model; }
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* create_ui() override { return nullptr; }

    // Puts all messages at sample 0, in the order given. It does not clear the buffer first: a
    // second call relies on processBlock having emptied it.
    void play(std::initializer_list<MidiMessage> messages) {
        for (const auto& message : messages)
            midi.addEvent(message, 0);
        processBlock(audio, midi);
    }

    std::shared_ptr<CountingModel> model = std::make_shared<CountingModel>(*this);
    // 600 samples make two chunks of 256 and a rest of 88.
    juce::AudioBuffer<float> audio{2, 600};
    juce::MidiBuffer midi;
};

TEST_F(Blocks, AreRenderedInChunksWithTheirEvents) {
    // 255 is the last sample of the first chunk and 256 the first of the second. Positions count
    // from the start of their chunk: 300 - 256 = 44 and 599 - 512 = 87.
    for (const int position : {255, 256, 300, 599})
        midi.addEvent(MidiMessage::controllerEvent(1, 1, 1), position);
    processBlock(audio, midi);

    EXPECT_THAT(model->chunks, ElementsAre(256, 256, 88));
    EXPECT_THAT(model->events, ElementsAre(Pair(0, 255), Pair(1, 0), Pair(1, 44), Pair(2, 87)));
    // What stays in the buffer after the call would go to the host as MIDI output.
    EXPECT_TRUE(midi.isEmpty());
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(audio.getSample(0, i), static_cast<float>(i));
        ASSERT_EQ(audio.getSample(1, i), static_cast<float>(-i));
    }
}

TEST_F(Blocks, MayHaveNoChannelsOneChannelOrNoSamples) {
    for (const auto& [channels, samples] : {std::pair{0, 10}, {1, 10}, {2, 0}}) {
        audio.setSize(channels, samples);
        play({MidiMessage::controllerEvent(1, 1, 1)});
        EXPECT_TRUE(midi.isEmpty());
    }
    // The block without channels is still rendered, so the model keeps time. The one without
    // samples gives no chunk, though its events are taken out all the same.
    EXPECT_THAT(model->chunks, ElementsAre(10, 10));
}

TEST_F(Blocks, DoNotRepeatTheLastOneWhenBypassed) {
    play({});
    // The buffer still holds the numbers of the block before, so silence here means that the
    // bypass clears it.
    processBlockBypassed(audio, midi);
    EXPECT_EQ(audio.getMagnitude(0, 600), 0.0f);
}

TEST_F(Blocks, FlushDenormalsAndRestoreTheHostsMode) {
    // The mode belongs to the thread: unless it starts switched off, the last check could not tell
    // whether it was restored.
    ASSERT_FALSE(juce::FloatVectorOperations::areDenormalsDisabled());
    play({});
    EXPECT_TRUE(model->denormals_were_off);
    EXPECT_FALSE(juce::FloatVectorOperations::areDenormalsDisabled());
}

TEST_F(Blocks, AllocateNothingForDenseMidiSystemExclusiveOrAutomation) {
    const std::array<std::uint8_t, 100> dump{};
    midi.addEvent(MidiMessage::createSysExMessage(dump.data(), static_cast<int>(dump.size())), 0);
    // Sixteen events fall on each sample from 0 to 255, so the first chunk gets them all, on
    // channels 2 to 16.
    for (int i = 0; i < 4096; ++i)
        midi.addEvent(MidiMessage::pitchWheel(2 + i % 15, i), i / 16);

    // This thread plays the part of the audio thread, automation included. Joining it at once
    // makes it safe to read the events below.
    std::jthread([&] {
        const AudioThreadGuard guard;
        for (auto* parameter : getParameters())
            parameter->setValueNotifyingHost(0.3f);
        processBlock(audio, midi);
    }).join();
    // One less than was sent: the system exclusive message does not reach the model.
    EXPECT_EQ(model->events.size(), 4096u);
}

TEST_F(Blocks, PublishTheHostsTempo) {
    struct : juce::AudioPlayHead {
        juce::Optional<PositionInfo> getPosition() const override {
            PositionInfo position;
            position.setBpm(90.0);
            return position;
        }
    } host;
    setPlayHead(&host);
    play({});
    EXPECT_EQ(playhead->bpm, 90.0);
}

TEST_F(Blocks, FillTheNoteTable) {
    EXPECT_TRUE(note_table.read().empty());

    play({MidiMessage::noteOn(2, 60, 1.0f), MidiMessage::noteOn(3, 64, 1.0f)});
    play({MidiMessage::pitchWheel(3, 16383), MidiMessage::noteOff(2, 60)});
    // The second pass shows that reading does not use the table up.
    for (int poll = 0; poll < 2; ++poll) {
        const auto notes = note_table.read();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].initialNote, 64);
        // The wheel at its top value bends by the whole range of an MPE member channel, 48
        // semitones by default.
        EXPECT_DOUBLE_EQ(notes[0].totalPitchbendInSemitones, 48.0);
    }

    // The first 128 notes go to channel 4, the next 128 to channel 5. With the 64 still held on
    // channel 3 that makes 257, and the full table starts with a note of channel 5, not with the
    // one held longest.
    for (int i = 0; i < 256; ++i)
        midi.addEvent(MidiMessage::noteOn(4 + i / 128, i % 128, 1.0f), 0);
    play({});
    ASSERT_EQ(note_table.read().size(), std::size_t{NoteTable::MAX_NOTES});
    EXPECT_EQ(note_table.read().front().midiChannel, 5);
}

TEST_F(Blocks, NeedAStereoOutputOrNoneAndNoInput) {
    using Set = juce::AudioChannelSet;
    const std::tuple<Set, Set, bool> cases[] = {
        {Set::disabled(), Set::stereo(), true}, {Set::disabled(), Set::disabled(), true},
        {Set::mono(), Set::stereo(), false},    {Set::mono(), Set::disabled(), false},
        {Set::disabled(), Set::mono(), false},  {Set::disabled(), Set::create5point1(), false},
    };
    for (const auto& [input, output, supported] : cases)
        EXPECT_EQ(isBusesLayoutSupported({{input}, {output}}), supported);
}

TEST(NoteTableThreads, TheReaderNeverSeesAHalfWrittenTable) {
    NoteTable table;
    // The table and the flag are declared before the thread, so a failed assertion that leaves
    // early still joins it while both exist.
    std::atomic<bool> done{false};
    const std::jthread audio_thread([&] {
        juce::MPEInstrument instrument;
        // In legacy mode channel 1 plays notes like any other, where an MPE zone would keep it as
        // its master channel.
        instrument.enableLegacyMode();
        for (int note = 0; note < 16; ++note)
            instrument.processNextMidiEvent(MidiMessage::noteOn(1, note, 1.0f));
        // One pressure message now sets all 16 notes alike, so two pressures in one table can only
        // come from two different publishes.
        instrument.setPressureTrackingMode(juce::MPEInstrument::allNotesOnChannel);
        for (int i = 0; i < 20'000; ++i) {
            instrument.processNextMidiEvent(MidiMessage::channelPressureChange(1, i % 128));
            table.publish(instrument);
        }
        done = true;
    });

    while (!done) {
        const auto notes = table.read();
        for (const auto& note : notes)
            ASSERT_EQ(note.pressure, notes.front().pressure);
    }
}

// Sends the same samples through both channels in place, checks that they stay equal and returns
// one of them. The stage keeps its state between calls.
std::vector<float> through(OutputStage& stage, std::vector<float> left, float gain_db) {
    auto right = left;
    StereoBuffer audio(left.data(), right.data(), static_cast<int>(left.size()));
    stage.process(audio, audio.left.size, gain_db);
    EXPECT_EQ(left, right);
    return left;
}

TEST(OutputStage, RampsUpFromSilenceInTwentyMilliseconds) {
    for (const auto& [rate, steps] : {std::pair{48000.0, 959u}, {44100.0, 881u}}) {
        OutputStage stage;
        stage.prepare(rate);
        const auto gains = through(stage, std::vector(1000, 1.0f), 0.0f);
        // The gain rises by 1/959 a sample at 48 kHz: sample 0 has 1/959 already, and sample 958
        // is the first at exactly 1.
        EXPECT_FLOAT_EQ(gains[0], 1.0f / static_cast<float>(steps));
        EXPECT_LT(gains[steps - 2], 1.0f);
        EXPECT_EQ(gains[steps - 1], 1.0f);
        // The same stage now ramps down from 1, and -100 dB ends at exactly 0, not at a gain of
        // 0.00001.
        EXPECT_EQ(through(stage, std::vector(1000, 1.0f), -100.0f).back(), 0.0f);
    }
}

TEST(OutputStage, RemovesUnusableSamplesAndBoundsTheRestBeforeTheMeters) {
    OutputStage stage;
    constexpr float bound = OutputStage::MAX_OUTPUT;
    // The stage was not prepared, so no ramp scales these: 7.5 comes out as it is. NaN, infinity
    // and 2000 become 0, while -1000 and 9 are held at the bound.
    EXPECT_THAT(
        through(stage, {std::numeric_limits<float>::quiet_NaN(), INFINITY, 2000.0f, -1000.0f, 7.5f, 9.0f}, 0.0f),
        ElementsAre(0.0f, 0.0f, 0.0f, -bound, 7.5f, bound));
    // The last sample is one at the bound, so the meter has not begun to fall. Measured before the
    // bound, it would show 9.
    EXPECT_EQ(stage.peak_left->level, bound);
    EXPECT_TRUE(stage.peak_right->clipped);

    // However far the master gain is raised.
    const auto loud = through(stage, std::vector(48000, 0.5f), 48.0f);
    // 48 dB is a gain of about 251, which would take 0.5 to about 126.
    EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), bound);
}

TEST(PeakMeter, RisesAtOnceFallsSlowlyAndHoldsAClip) {
    PeakMeter meter(0.3f);
    const auto push = [&](float sample, int count) { meter.push(std::vector(count, sample).data(), count); };
    EXPECT_EQ(meter.get_display_level(), 0.0f);

    // A negative sample counts by its size: the level rises to 0.5 at once, then falls to about
    // 0.782 of that over 100 silent samples.
    push(-0.5f, 1);
    push(0.0f, 100);
    EXPECT_NEAR(meter.level, 0.391f, 0.0005f);
    push(0.70711f, 1);
    EXPECT_NEAR(meter.get_display_level(), meter.get_zero_db_display_level(), 1e-5f);

    push(1.2f, 1);
    // The clip outlasts 16,756 silent samples and goes with the next one, when the level is
    // exactly 0 and not a tiny remainder.
    push(0.0f, 16756);
    EXPECT_TRUE(meter.clipped);
    push(0.0f, 1);
    EXPECT_FALSE(meter.clipped);
    EXPECT_EQ(meter.level, 0.0f);
}

} // namespace
} // namespace zent
