// JUCE's hosting never unloads a library, so this test speaks VST3 itself.

#include "random_player.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/stress_run.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstevents.h>

#include <dlfcn.h>
#include <vector>

namespace zent {
namespace {

using namespace Steinberg;

constexpr int RATE = 48000;
constexpr int BLOCK = 256;
constexpr int NOTE_BLOCKS = 8;

template <typename Function>
Function* entry_point(void* library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(library, name));
}

/// The notes of one block. It lives on the stack, so it counts no references.
class Events : public Vst::IEventList {
public:
    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override {
        const bool is_known =
            FUnknownPrivate::iidEqual(iid, Vst::IEventList_iid) || FUnknownPrivate::iidEqual(iid, FUnknown_iid);
        *object = is_known ? this : nullptr;
        return is_known ? kResultOk : kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    int32 PLUGIN_API getEventCount() override { return static_cast<int32>(events.size()); }
    tresult PLUGIN_API getEvent(int32 index, Vst::Event& event) override {
        if (index < 0 || index >= getEventCount())
            return kInvalidArgument;
        event = events[static_cast<size_t>(index)];
        return kResultOk;
    }
    tresult PLUGIN_API addEvent(Vst::Event& event) override {
        events.push_back(event);
        return kResultOk;
    }

    void add_note(bool is_on) {
        Vst::Event event{};
        event.type = is_on ? Vst::Event::kNoteOnEvent : Vst::Event::kNoteOffEvent;
        if (is_on)
            event.noteOn = {.channel = 1, .pitch = 60, .tuning = 0.0f, .velocity = 1.0f, .length = 0, .noteId = -1};
        else
            event.noteOff = {.channel = 1, .pitch = 60, .velocity = 0.0f, .noteId = -1, .tuning = 0.0f};
        events.push_back(event);
    }

    void clear() { events.clear(); }

private:
    std::vector<Vst::Event> events;
};

/// An instance of the loaded library, processing as a host has it process.
class Instance {
public:
    explicit Instance(IPluginFactory& factory) {
        PClassInfo info;
        EXPECT_EQ(factory.getClassInfo(0, &info), kResultOk);
        EXPECT_EQ(factory.createInstance(info.cid, Vst::IComponent_iid, reinterpret_cast<void**>(&component)),
                  kResultOk);
        EXPECT_EQ(component->initialize(nullptr), kResultOk);
        EXPECT_EQ(component->queryInterface(Vst::IAudioProcessor_iid, reinterpret_cast<void**>(&processor)), kResultOk);
        Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, BLOCK, RATE};
        EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
        EXPECT_EQ(component->activateBus(Vst::kAudio, Vst::kOutput, 0, true), kResultOk);
        EXPECT_EQ(component->activateBus(Vst::kEvent, Vst::kInput, 0, true), kResultOk);
        EXPECT_EQ(component->setActive(true), kResultOk);
        EXPECT_EQ(processor->setProcessing(true), kResultOk);
    }

    ~Instance() {
        processor->setProcessing(false);
        component->setActive(false);
        processor->release();
        component->terminate();
        component->release();
    }

    /// Strikes middle C, holds it for some blocks and lets it go. The peak, or NaN if a sample was not finite or not
    /// written.
    float play_note() {
        juce::AudioBuffer<float> audio(2, BLOCK);
        float peak = 0.0f;
        for (int block = 0; block <= NOTE_BLOCKS; ++block) {
            for (int channel = 0; channel < 2; ++channel)
                std::fill_n(audio.getWritePointer(channel), BLOCK, std::nanf(""));
            events.clear();
            if (block == 0 || block == NOTE_BLOCKS)
                events.add_note(block == 0);

            Vst::AudioBusBuffers output{};
            output.numChannels = 2;
            output.channelBuffers32 = const_cast<float**>(audio.getArrayOfWritePointers());
            Vst::ProcessData data;
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = BLOCK;
            data.numOutputs = 1;
            data.outputs = &output;
            data.inputEvents = &events;
            EXPECT_EQ(processor->process(data), kResultOk);
            if (!is_finite(audio))
                return std::nanf("");
            peak = std::max(peak, peak_of(audio));
        }
        return peak;
    }

private:
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Events events;
};

TEST(StressLibrary, IsUnloadedAndLoadedAgain) {
    const FreshHome home;
    auto random = stress_random();

    // A copy, which no earlier test of this process keeps loaded. It starts with its factory patch.
    const auto bundle = home.dir.getChildFile("Tarvo.vst3");
    ASSERT_TRUE(built_bundle().copyDirectoryTo(bundle));
    const auto path = bundle.findChildFiles(juce::File::findFiles, true, "*.so").getFirst().getFullPathName();

    const int rounds = stress_amount(3, 50);
    int times_unmapped = 0;
    for (int round = 0; round < rounds; ++round) {
        void* library = dlopen(path.toRawUTF8(), RTLD_NOW);
        ASSERT_NE(library, nullptr) << dlerror();
        ASSERT_TRUE(entry_point<bool(void*)>(library, "ModuleEntry")(library));
        auto* factory = entry_point<IPluginFactory*()>(library, "GetPluginFactory")();
        {
            Instance instance(*factory);
            // The lanes are made on the instance's own thread, so the first notes may be silent. NaN ends the wait.
            float peak = 0.0f;
            EXPECT_TRUE(pump_until([&] { return !((peak = instance.play_note()) <= 1e-5f); })) << round;
            EXPECT_TRUE(std::isfinite(peak)) << round;
            juce::Thread::sleep(pick(random, {0, 20, 200}));
        }
        factory->release();
        ASSERT_TRUE(entry_point<bool()>(library, "ModuleExit")());
        ASSERT_EQ(dlclose(library), 0);

        // The loader keeps a library that has a unique symbol, or a thread_local to destroy in a thread that lives on.
        if (void* still_loaded = dlopen(path.toRawUTF8(), RTLD_NOW | RTLD_NOLOAD))
            dlclose(still_loaded);
        else
            ++times_unmapped;

        // A thread that was left running would now find its code gone.
        juce::Thread::sleep(50);
    }
    EXPECT_EQ(times_unmapped, rounds);
}

} // namespace
} // namespace zent
