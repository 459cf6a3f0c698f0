/*
 * Loads the factory patches into real instances and checks that they arrive complete, play at a
 * sensible level and leave nothing to save. One test goes through the patch files one by one, with
 * a fresh home and instance for each, and compares the loaded effect and modulation strips with
 * the file's own tree. The other starts an instance with the factory folder set and lets it play
 * and run its timers, which must not mark the patch as changed.
 */
#include "lanes/lane_src_state_manager.h"
#include "storage/file_listing.h"
#include "storage/locations.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/log_tail.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/processor/processor_rig.h"
#include "vocabulary/product.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

/// The kinds of a strip's entries, in order, and the strip's own properties (the effects' routing).
juce::String outline_of(const juce::ValueTree& parts, const juce::Identifier& strip_type) {
    const auto strip = parts.getChildWithName(strip_type);
    juce::StringArray entries;
    for (const auto& entry : strip)
        entries.add(entry.getType().toString());
    // Leaves out the object id, so strips whose ids differ can still match. Properties of the
    // single entries are not compared, only their kinds and order.
    for (int i = 0; i < strip.getNumProperties(); ++i)
        if (const auto name = strip.getPropertyName(i); name != ids::OBJECT_ID)
            entries.add(name + "=" + strip[name].toString());
    return entries.joinIntoString(" ");
}

TEST(FactoryPatches, EachLoadsWithoutAnErrorAndPlaysAChordBelowFullScale) {
    const auto patches = list_matching_files(source_file("resources/factory"), true, {PATCH_FILE_EXTENSION});
    // An empty or wrong folder would otherwise let the loop pass without testing a patch.
    ASSERT_GE(patches.size(), 5);
    for (const auto& file : patches) {
        SCOPED_TRACE(file.getFileName());
        const FreshHome home;
        ProcessorRig rig;
        LogTail log;
        ASSERT_TRUE(rig.model.load_patch(file, true));
        ASSERT_TRUE(pump_until([&] { return rig.model.count_lane_jobs() == 0; }));
        // A job count of zero means that the computing is over, but results may still be queued as
        // messages. They must arrive before the lanes, the log and the dirty flag are checked.
        pump_messages();
        EXPECT_FALSE(rig.model.lane_manager->has_unresolved_lane());
        EXPECT_THAT(log.take_lines(), testing::Each(testing::Not(testing::HasSubstr("ERROR"))));
        EXPECT_FALSE(rig.state.is_dirty());
        const auto stored = read_tree_file(file).getChildWithName(ids::PARTS);
        const auto loaded = rig.snapshot().getChildWithName(ids::PARTS);
        for (const auto& strip : {ids::FX_RACK, ids::MOD_STRIP})
            EXPECT_EQ(outline_of(loaded, strip), outline_of(stored, strip)) << strip.toString();

        rig.render(4800); // The synth looks for new samples only now and then.
        juce::MidiBuffer chord;
        for (const int key : {48, 55, 60, 64})
            chord.addEvent(juce::MidiMessage::noteOn(1, key, 1.0f), 0);
        // Three seconds at 48 kHz, with the four notes held throughout. The peak over all channels
        // must lie between 0.05 and 1.0.
        const auto audio = rig.render(3 * 48000, chord);
        EXPECT_GT(audio.getMagnitude(0, audio.getNumSamples()), 0.05f);
        EXPECT_LT(audio.getMagnitude(0, audio.getNumSamples()), 1.0f);
    }
}

TEST(FactoryPatches, AnInstanceThatStartedWithThemStaysCleanWhileItPlays) {
    const FreshHome home;
    const auto before = factory_data_dir();
    set_factory_data_dir(source_file("resources/factory"));
    ProcessorRig rig;
    // The folder setting is shared by the whole process, so it is put back once the instance has
    // started, before other tests can meet it.
    set_factory_data_dir(before);

    rig.render(4096);
    pump_for(1200); // The timers that write values into the tree.
    EXPECT_EQ(rig.state.get_patch_name(), "THE TARVO");
    EXPECT_FALSE(rig.state.is_dirty());
    EXPECT_FALSE(rig.undo_manager.canUndo());
}

} // namespace
} // namespace zent
