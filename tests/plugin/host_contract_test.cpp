// The loaded library runs a message thread of its own, so to the plug-in these calls come from a foreign thread.

#include "params/parameter_layout.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/paths.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace zent {
namespace {

// Loads the plug-in as a host would and checks what a host gets from it: its description,
// parameters, state as bytes, and rendered audio. The bases are built before the member, so the
// fresh home exists before the library loads and is still there while the plug-in is torn down.
// Tests that need a known state send in a small one and read back what the plug-in returns.
struct InAHost : testing::Test, FreshHome {
    HostedPlugin plugin{bare_bundle()};
};

// Holds two nodes only, one parameter and PARTS, so whatever else comes back has been filled in by
// the plug-in.
juce::ValueTree state_with_cutoff_777() {
    return {"Tarvo_Plugin",
            {},
            {{"PARAM", {{"id", "cutoff"}, {"value", 777.0}}}, {"PARTS", {{"PATCH_NAME", "From the host"}}}}};
}

// A node in JUCE's binary tree format: type name, property count, child count. The children
// themselves are not written, so the caller appends them or leaves the count a false promise.
juce::MemoryBlock node_header(int num_children) {
    juce::MemoryOutputStream bytes;
    bytes.writeString("PARTS");
    bytes.writeCompressedInt(0);
    bytes.writeCompressedInt(num_children);
    return bytes.getMemoryBlock();
}

// Projects find their plug-in again by its class id, which is made of the two codes.
TEST_F(InAHost, HasItsIdentity) {
    const auto& description = plugin.description();
    EXPECT_EQ(description.name, "Tarvo");
    EXPECT_EQ(description.manufacturerName, "Kelvaron");
    EXPECT_EQ(description.version, "1.08");
    EXPECT_EQ(description.category, "Instrument");

    // JUCE's hosting shows only this hash of the id's four words, of which the first two are the wrapper's own.
    juce::uint32 hash = 0;
    // The order of the words matters, as each step multiplies what came before by 31. The sum
    // wraps at 32 bits, so it is kept unsigned until the comparison.
    for (const juce::uint32 word :
         {0xABCDEF01u, 0x9182FAEBu, juce::ByteOrder::bigEndianInt("Zent"), juce::ByteOrder::bigEndianInt("Tarv")})
        hash = hash * 31 + word;
    EXPECT_EQ(description.uniqueId, static_cast<int>(hash));

    const auto& instance = plugin.instance();
    EXPECT_TRUE(instance.acceptsMidi());
    EXPECT_FALSE(instance.producesMidi());
    EXPECT_EQ(instance.getBusCount(true), 0);
    // Stops the test here if there is no output bus, since the next lines dereference it.
    ASSERT_EQ(instance.getBusCount(false), 1);
    EXPECT_EQ(instance.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(instance.getBus(false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST_F(InAHost, KeepsItsFilesInThePrivateHome) {
    for (const auto* written : {"Tarvo_logfile.txt", "lane_sources"})
        EXPECT_EQ(dir.findChildFiles(juce::File::findFilesAndDirectories, true, written).size(), 1) << written;
}

TEST_F(InAHost, ListsItsParametersThenTheWrappersBypass) {
    const auto& parameters = plugin.instance().getParameters();
    // Guards the index 212 below: the plug-in's own parameters are 0 to 211, and the wrapper may
    // add more after them.
    ASSERT_GT(parameters.size(), 212);
    EXPECT_EQ(parameters[212]->getName(100), "Bypass");
    EXPECT_EQ(std::count_if(parameters.begin(), parameters.begin() + 212,
                            [](const auto* parameter) { return parameter->isAutomatable(); }),
              125);

    const std::tuple<int, const char*, const char*> samples[] = {
        {0, "Comb FB", "0"},    {1, "Comb Pitch", "0.00"},  {8, "Freq", "25000"},
        {205, "OutGain", "-6"}, {206, "Out 1", "-8.73997"}, {211, "Reso", "0"},
    };
    for (const auto& [index, name, default_text] : samples) {
        EXPECT_EQ(parameters[index]->getName(100), name);
        EXPECT_EQ(parameters[index]->getText(parameters[index]->getDefaultValue(), 100), default_text);
    }
}

TEST_F(InAHost, ReturnsAStateAtOnceWithDefaultsForWhatItLacked) {
    // Moves every parameter first, or one that the new state fails to reset could pass by still
    // being at its default.
    for (int index = 0; index < 212; ++index)
        plugin.instance().getParameters()[index]->setValue(0.3f);
    plugin.render(256);

    plugin.set_state(state_with_cutoff_777());
    const auto state = read_tree(plugin.get_state());

    EXPECT_EQ(state.getChildWithName(ids::PARTS)[ids::PATCH_NAME].toString(), "From the host");
    // 212 parameter nodes come first, then PARTS.
    ASSERT_EQ(state.getNumChildren(), 213);
    for (int index = 0; index < 212; ++index) {
        const auto node = state.getChild(index);
        const float expected = get_param_value(node[ids::ID], state_with_cutoff_777());
        // The tolerance grows with the value: about 0.0078 for 777, but 0.00001 for anything up to
        // 1.
        EXPECT_NEAR(node[ids::VALUE], expected, 1e-5 * std::max(1.0f, std::abs(expected))) << node.toXmlString();
    }
}

// A project brings the sound back as it was: changes that were never saved to a patch are still marked unsaved.
TEST_F(InAHost, GivesAStateBackWithTheUnsavedMarkItWasStoredWith) {
    // Covers both changes of the mark, so one left over from the round before is noticed.
    for (const bool unsaved : {true, false, true}) {
        const auto stored = state_with_cutoff_777();
        // A ValueTree is a shared handle, so this changes the child inside the stored state.
        stored.getChildWithName(ids::PARTS).setProperty(ids::DIRTY, unsaved, nullptr);
        plugin.set_state(stored);
        const auto state = read_tree(plugin.get_state());
        ASSERT_EQ(state.getNumChildren(), 213) << "the state is applied, not waiting";
        EXPECT_EQ(static_cast<bool>(state.getChildWithName(ids::PARTS)[ids::DIRTY]), unsaved);
    }
}

TEST_F(InAHost, JunkLeavesTheStateAsItWas) {
    plugin.set_state(state_with_cutoff_777());
    // Taken after a state was set, so that junk resetting the plug-in to its defaults would show
    // too.
    const auto before = plugin.get_state();

    juce::MemoryOutputStream nested;
    // Writes 200,001 headers, outermost first: each announces one child and the last none. The
    // tree is well formed, but a reader that recurses without a limit would run out of stack.
    for (int depth = 200'000; depth >= 0; --depth)
        nested << node_header(std::min(depth, 1));

    // In order: plain text, a state cut in half, a count of children that never follow, the deep
    // nesting, and a readable tree whose root is of the wrong type.
    const juce::MemoryBlock cases[] = {
        {"This is no state.", 17},
        {before.getData(), before.getSize() / 2},
        node_header(0x7fffffff),
        nested.getMemoryBlock(),
        node_header(0),
    };
    for (const auto& junk : cases) {
        plugin.set_state(junk);
        EXPECT_EQ(plugin.get_state(), before);
    }
}

TEST_F(InAHost, OutlivesASiblingAndTheTimersThatFollow) {
    // The sibling is a temporary, destroyed at the end of this statement while the fixture's
    // instance lives on.
    HostedPlugin(bare_bundle()).set_state(state_with_cutoff_777());
    pump_for(2200);

    plugin.set_state(state_with_cutoff_777());
    EXPECT_EQ(plugin.render(512).getMagnitude(0, 512), 0.0f);
    EXPECT_TRUE(read_tree(plugin.get_state()).isValid());
}

TEST_F(InAHost, BypassGivesSilence) {
    juce::AudioBuffer<float> audio(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    // Starts a note first, so that the bypass has a sounding plug-in to silence.
    plugin.render(4096, midi);

    // A buffer that the bypass left untouched would show a magnitude of 0.5.
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill(audio.getWritePointer(channel), 0.5f, 256);
    plugin.instance().processBlockBypassed(audio, midi);
    EXPECT_EQ(audio.getMagnitude(0, 256), 0.0f);
}

} // namespace
} // namespace zent
