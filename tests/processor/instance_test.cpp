/*
 * Puts whole plug-in instances through saving, loading, automation and destruction, on the message
 * thread and on threads that stand in for a host's. State leaves through save() as bytes and
 * returns through load(), and the tests compare what a second save, a parameter or a snapshot then
 * shows. Threaded work runs beside a test thread that goes on serving messages, except where one
 * test blocks it on purpose.
 */
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace zent {
namespace {

// Bases are built from left to right, so the fresh home exists before the processor starts and
// goes only after it.
struct Instance : testing::Test, FreshHome, ProcessorRig {};
using InstanceThreads = Instance;

/// Runs `work` as a host thread would, while this thread serves messages.
void run_on_host_thread(std::function<void()> work) {
    auto done = std::async(std::launch::async, std::move(work));
    // Polls with a zero wait, since blocking on the future here would also stop the messages. A
    // timeout ends only this helper, and the future's destructor then still waits for the work.
    ASSERT_TRUE(pump_until([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
}

void move_every_parameter(juce::AudioProcessor& processor, juce::Random& random) {
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost(random.nextFloat());
}

TEST_F(Instance, StartsSavedWithNothingToUndo) {
    pump_messages();
    model.parameter_state->flush();
    EXPECT_FALSE(state.is_dirty());
    EXPECT_FALSE(undo_manager.canUndo());
}

TEST_F(Instance, HasAnEditorOnlyWhenGivenItsMaker) {
    EXPECT_FALSE(processor.hasEditor());
    EXPECT_EQ(processor.createEditor(), nullptr);

    TarvoProcessor* asked_by = nullptr;
    TarvoProcessor with_editor([&](TarvoProcessor& owner) {
        asked_by = &owner;
        return nullptr;
    });
    EXPECT_TRUE(with_editor.hasEditor());
    with_editor.createEditor();
    EXPECT_EQ(asked_by, &with_editor);
}

TEST_F(Instance, AnotherOneRecallsEveryParameterBitForBit) {
    juce::Random random(1);
    move_every_parameter(processor, random);

    ProcessorRig other;
    other.load(save());
    EXPECT_TRUE(other.snapshot().isEquivalentTo(snapshot()));
    for (const auto* parameter : processor.getParameters()) {
        const auto& id = dynamic_cast<const juce::RangedAudioParameter&>(*parameter).paramID;
        EXPECT_EQ(other.get(id), get(id)) << id;
    }
}

TEST_F(Instance, SeesSettingsThatAnotherHasSaved) {
    open_settings_file()->setValue("SOME_KEY", 42);
    EXPECT_TRUE(pump_until([&] { return model.get_settings().getIntValue("SOME_KEY") == 42; }));
}

TEST_F(Instance, EditorStateAnnouncesOnlyRealChanges) {
    Receiver receiver;
    std::vector<juce::String> heard;
    model.ui_state.search_text._on_change.connect(&receiver, [&](juce::String text) { heard.push_back(text); });
    for (const auto* text : {"", "pad", "pad", "Pad"})
        model.ui_state.search_text.set(text);
    // The repeated "pad" is silent, while "Pad" counts as a change although it differs only in
    // case.
    EXPECT_THAT(heard, testing::ElementsAre("pad", "Pad"));
}

TEST_F(InstanceThreads, GetFollowsSetWhileTheMessageThreadIsBlocked) {
    set("cutoff", 777.0f);
    const auto bytes = save();
    set("cutoff", 100.0f);

    juce::ValueTree returned;
    // Joining at once keeps this thread from delivering messages. The save that follows the load
    // must still give 777, though the parameter itself reads 100 until the pump below.
    std::jthread([&] {
        load(bytes);
        returned = read_tree(save());
    }).join();
    EXPECT_NEAR(returned.getChildWithProperty(ids::ID, "cutoff")[ids::VALUE], 777.0, 0.01);
    EXPECT_NEAR(get("cutoff"), 100.0f, 0.01f);

    pump_messages();
    EXPECT_NEAR(get("cutoff"), 777.0f, 0.01f);
}

TEST_F(InstanceThreads, LoadingSavingAndAutomationRunAtOnce) {
    state.set_patch_name("Busy", false);
    const auto bytes = save();
    // Renamed after the bytes were taken, so that a save reading "Busy" shows the load's state and
    // not the one before it.
    state.set_patch_name("Idle", false);

    const std::jthread audio_thread([&](std::stop_token stop) {
        juce::Random random(2);
        while (!stop.stop_requested()) {
            move_every_parameter(processor, random);
            render(256);
            std::this_thread::yield();
        }
    });
    run_on_host_thread([&] {
        for (int i = 0; i < 20; ++i) {
            load(bytes);
            EXPECT_EQ(read_tree(save()).getChildWithName(ids::PARTS)[ids::PATCH_NAME].toString(), "Busy");
        }
    });
}

TEST(InstanceLifeThreads, InstancesComeAndGoInAnyOrderOnAHostThread) {
    const FreshHome home;
    run_on_host_thread([] {
        std::array<std::unique_ptr<ProcessorRig>, 3> rigs;
        for (const std::size_t index : {0, 1, 2, 0, 2, 0, 1, 0}) {
            // Each visit toggles a slot: 0, 1 and 2 are built, 0 and 2 go, 0 comes back, then 1
            // and 0 go. All slots end up empty, so each instance dies on the host thread.
            rigs[index] = rigs[index] ? nullptr : std::make_unique<ProcessorRig>();
            for (auto& rig : rigs) {
                if (rig) {
                    rig->load(rig->save());
                    EXPECT_EQ(rig->render(256).getMagnitude(0, 256), 0.0f);
                }
            }
        }
    });
    pump_messages();
}

} // namespace
} // namespace zent
