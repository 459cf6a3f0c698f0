/*
 * Plays notes through a whole processor while modulation sources are added, edited and removed,
 * and reads the sources' values back. Sources are created in the modulation strip's tree and then
 * looked up by object id in the provider, which gives the object that the audio side uses. The
 * first tests render on the test's own thread, so each block is complete before its values are
 * checked. The last one renders on a second thread under a guard, while this thread makes the
 * edits and delivers the messages.
 */
#include "core/tree_helpers.h"
#include "modulation/lfo_shapes.h"
#include "modulation/linear_curve_data.h"
#include "modulation/mod_src_provider.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "modulation/sources/steps_source.h"
#include "params/dyn_params.h"
#include "support/audio_thread_guard.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "synth/tarvo_synth.h"
#include "vocabulary/state_ids.h"

#include <gtest/gtest.h>

#include <thread>

namespace zent {
namespace {

using juce::MidiMessage;

std::shared_ptr<IModSrc> add_source(TarvoModel& model, const juce::String& type) {
    return model.mod_src_provider->find_mod_src(get_object_id(model.mod_strip->add_mod_src(type)));
}

struct ModulatedPlaying : testing::Test, ProcessorRig {
    // Puts all messages at sample 0 of one block, where they keep their order in the list. The
    // values can be read as soon as the block is rendered.
    void send(std::initializer_list<MidiMessage> messages) {
        juce::MidiBuffer midi;
        for (const auto& message : messages)
            midi.addEvent(message, 0);
        render(256, midi);
    }
};

TEST_F(ModulatedPlaying, MemberChannelsCarryTheirOwnExpression) {
    const auto pressure = add_source(model, "PRESSURE");
    const auto slide = add_source(model, "SLIDE");
    const auto glide = add_source(model, "GLIDE");
    const auto lift = add_source(model, "LIFT");
    // The note on channel 2 takes voice 0 and the one on channel 3 takes voice 1. Channel 3 is
    // bent fully down before its note starts, and its voice must begin with that bend.
    send({MidiMessage::pitchWheel(3, 0), MidiMessage::noteOn(2, 60, 1.0f), MidiMessage::noteOn(3, 64, 1.0f)});
    // The wheel's centre is 8192, so 4096 above it is half of the upward range and glide reads
    // about 0.5. Controller 74 drives slide: 0 on channel 2 and 127 on channel 3 give 0 and 1.
    send({MidiMessage::channelPressureChange(2, 127), MidiMessage::controllerEvent(2, 74, 0),
          MidiMessage::controllerEvent(3, 74, 127), MidiMessage::pitchWheel(2, 8192 + 4096)});
    send({MidiMessage::noteOff(2, 60, 1.0f)});

    const auto values = [](const auto& source) {
        return std::pair{source->value_for_voice(0), source->value_for_voice(1)};
    };
    EXPECT_EQ(values(pressure), std::pair(1.0f, 0.0f));
    EXPECT_EQ(values(slide), std::pair(0.0f, 1.0f));
    EXPECT_EQ(values(lift), std::pair(1.0f, 0.0f));
    EXPECT_NEAR(values(glide).first, 0.5f, 0.01f);
    EXPECT_EQ(values(glide).second, -1.0f) << "a bend sent just before the note counts";
}

TEST_F(ModulatedPlaying, ANoteReleasedWhileThereIsNoMainEnvelopeEnds) {
    send({MidiMessage::noteOn(2, 60, 1.0f)});
    // The note-off arrives while no main envelope exists to carry out the release. Undo then
    // brings the envelope back, and the voice must still end within the two seconds rendered at 48
    // kHz.
    model.mod_strip->remove_mod_src(model.mod_strip->get_tree().getChildWithName(ids::MAIN_ADSR));
    send({MidiMessage::noteOff(2, 60)});
    undo_manager.undo();
    render(2 * 48000);
    EXPECT_EQ(model.synth->get_active_voices(), 0);
}

using ModulatedPlayingThreads = ModulatedPlaying;

TEST_F(ModulatedPlayingThreads, EditsDisplaysAndAClosingNeighbourLeaveTheAudioThreadAlone) {
    std::atomic<int> blocks{0};
    std::jthread audio_thread([&](const std::stop_token& stop) {
        juce::MidiBuffer notes, controllers;
        // Keys 40 to 103 are 64 notes. They are never released, so the final count of 64 shows
        // that no edit has cost a voice.
        for (int key = 40; key < 104; ++key)
            notes.addEvent(MidiMessage::noteOn(1, key, 1.0f), 0);
        render(256, notes); // JUCE allocates for notes, so they start outside the guard.

        juce::AudioBuffer<float> audio(2, 256);
        while (!stop.stop_requested()) {
            // Adding an event may allocate, so it happens before the guard begins. The guard then
            // covers the processing of the block until the end of this round.
            controllers.addEvent(MidiMessage::controllerEvent(1, 1, blocks % 128), 0);
            const AudioThreadGuard guard;
            processor.processBlock(audio, controllers);
            ++blocks;
        }
    });
    const auto watch = [&](const IModSrc& source) {
        // The limit is fixed once, when the lambda is made: at least four more blocks must be
        // finished while the displayed values are read and messages are delivered.
        ASSERT_TRUE(pump_until([&, until = blocks + 4] {
            EXPECT_LE(std::abs(source.global_value()), 1.0f);
            if (const auto* steps = dynamic_cast<const ModSrcSteps*>(&source)) {
                EXPECT_LE(steps->get_current_steps().size(), 64);
            }
            return blocks >= until;
        }));
    };

    for (const auto& type : model.mod_src_registry->get_types()) {
        auto tree = model.mod_strip->add_mod_src(type);
        const auto source = model.mod_src_provider->find_mod_src(get_object_id(tree));
        // The source drives a pan and also each of its own parameters, so it takes part in its own
        // modulation.
        model.mod_registry->add_modulation(source->uuid, "pan_1", 0.5f);
        for (const auto& own_param : tree)
            model.mod_registry->add_modulation(source->uuid, get_object_id(own_param), 0.1f);
        watch(*source);

        tree.setProperty(ids::LINEAR_CURVE, LinearCurveData::identity().add_point(0.5f, 1.0f).curve.to_var(), nullptr);
        tree.setProperty(ids::LFO_TABLE, lfo_table_to_var(make_lfo_shape_table(4)), nullptr);
        tree.setProperty(ids::CC_NUM, 2, nullptr);
        // Flips each two-way choice from 0 to 1 or back. A source type without a parameter of that
        // name is passed over.
        for (const auto* name : {"per_voice", "bipolar", "retrigger", "cycle", "pulsed"})
            if (const auto choice = model.param_registry->get_dyn_param(tree, name))
                choice->set_choice_index(1 - choice->get_choice_index());
        watch(*source);

        model.mod_strip->remove_mod_src(tree);
        // The shared pointer keeps the removed source readable here while the audio thread goes on
        // rendering.
        watch(*source);
        juce::SharedResourcePointer<ReleasePool>()->sweep();
    }

    // Weak, so that the test does not keep the source alive itself. The neighbour's LFO modulates
    // its own rate, and that loop must not hold it in memory once the neighbour is gone.
    std::weak_ptr<IModSrc> neighbours_lfo;
    {
        ProcessorRig neighbour;
        const auto lfo = neighbour.model.mod_strip->add_mod_src("LFO");
        neighbour.model.mod_registry->add_modulation(get_object_id(lfo), find_dyn_param_object_id(lfo, "rate"), 0.5f);
        neighbour.render(1024);
        neighbours_lfo = neighbour.model.mod_src_provider->find_mod_src(get_object_id(lfo));
    }
    EXPECT_TRUE(pump_until([&] { return neighbours_lfo.expired(); }));
    // Assigning an empty thread asks the old one to stop and joins it, so the voices are counted
    // after the last block.
    audio_thread = {};
    EXPECT_EQ(model.synth->get_active_voices(), 64);
}

} // namespace
} // namespace zent
