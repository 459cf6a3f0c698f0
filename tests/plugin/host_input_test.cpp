#include "host/input.h"

#include "core/log.h"
#include "decomposition/decomposition_job.h"
#include "lanes/lane_src_state_manager.h"
#include "patches/content_folders.h"
#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "storage/locations.h"
#include "storage/tree_reader.h"
#include "support/audio_files.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
#include "support/processor/processor_rig.h"
#include "support/recordings.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/product.h"
#include "vocabulary/state_ids.h"

#include <gmock/gmock.h>

#include <map>
#include <regex>
#include <string>

namespace zent {
namespace {

int count_lines_with(const juce::String& text, const juce::String& line_part) {
    int count = 0;
    for (const auto& line : juce::StringArray::fromLines(text))
        count += line.contains(line_part) ? 1 : 0;
    return count;
}

/// Every property of a state and its nodes by its path, as text, with the sources' identifiers given as their lanes and
/// without the sources' times of making.
void flatten(const juce::ValueTree& node, const juce::String& path, const juce::StringArray& source_ids,
             std::map<juce::String, std::string>& properties) {
    static const std::regex made_at(R"("CREATION_DATE", "[^"]*")");
    for (int i = 0; i < node.getNumProperties(); ++i) {
        const auto name = node.getPropertyName(i);
        auto text = juce::JSON::toString(node[name], true);
        for (int lane = 0; lane < source_ids.size(); ++lane)
            text = text.replace(source_ids[lane], "source of lane " + juce::String(lane));
        properties[path + "/" + name.toString()] = std::regex_replace(text.toStdString(), made_at, "");
    }
    std::map<juce::String, int> count_of_type;
    for (const auto& child : node) {
        const auto type = child.getType().toString();
        flatten(child, path + "/" + type + "#" + juce::String(count_of_type[type]++), source_ids, properties);
    }
}

// The host decomposes without an instance of the plug-in. The plug-in gets the lanes through files and makes each
// playable once; the host makes none playable, and no samples travel in the state, where the hosting would wrap them in
// text twice over.
/// The host points this process at the bundle's factory content; the tests that run after these in the same process
/// must find their own again.
struct FactoryContentOfTheHostGoes {
    ~FactoryContentOfTheHostGoes() { set_factory_data_dir({}); }
};

TEST(HostHandOver, TheHostOnlyDecomposesAndThePluginReadsAndPreparesEachLaneOnce) {
    const FreshHome home;
    const FactoryContentOfTheHostGoes factory_content;
    const auto recording = recording_file("loop_amen_full");
    const auto input = host::decompose_recording(recording, built_bundle());
    ASSERT_EQ(input.new_source_ids.size(), NUM_LANES);
    const auto host_log = LogFile::location().loadFileAsString();
    EXPECT_THAT(host_log.toStdString(), testing::HasSubstr("computed 6 layers from audio."));
    EXPECT_EQ(count_lines_with(host_log, "Compute homogenized version"), 0) << host_log;

    const auto state = read_tree(input.state);
    StereoSamples recorded;
    ASSERT_TRUE(recorded.read_audio_file(recording));
    EXPECT_LT(input.state.getSize(), recorded.left.size() * sizeof(float)) << "the samples are not in the state";
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        EXPECT_EQ(stored_lane_src(state, lane).desc.uuid, input.new_source_ids[lane]);
        EXPECT_FALSE(stored_lane_src(state, lane).has_samples());
    }

    HostedPlugin plugin(built_bundle());
    const InstanceLog log;
    ASSERT_TRUE(pump_until([&, ids = start_patch_source_ids()] { return log.are_lanes_ready(ids); }));
    const auto since = LogFile::location().loadFileAsString().length();
    plugin.set_state(input.state);
    host::wait_for_lanes(input);
    const auto plugin_log = LogFile::location().loadFileAsString().substring(since);
    // The lanes of a drop mix in none of their homogenized versions, so none is made until an edit asks for it.
    EXPECT_EQ(count_lines_with(plugin_log, "Compute homogenized version"), 0) << plugin_log;
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_EQ(count_lines_with(plugin_log, "exchanged grain sources for lane " + juce::String(lane) +
                                                   "   uuid=" + input.new_source_ids[lane]),
                  1)
            << lane;
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 0);
    plugin.render(256);
    EXPECT_GT(plugin.render(48000, note).getRMSLevel(0, 0, 48000), 1e-3f);
}

// No instance of the plug-in decomposes in the host, which sets the lanes in the start patch itself: the plug-in gets
// what an instance that took the same recording as a drop would give it, property for property, the lanes' envelopes
// and colours, the patch it came from and its unsaved mark among them.
TEST(HostHandOver, TheStateIsThatOfAnInstanceThatTookTheRecordingAsADrop) {
    const FreshHome home;
    const FactoryContentOfTheHostGoes factory_content;
    const auto recording = recording_file("loop_amen_full");
    const auto input = host::decompose_recording(recording, built_bundle());

    TarvoProcessor dropped_onto;
    auto& model = dropped_onto.get_tarvo_model();
    model.request_stop();
    const auto job = model.decompose_audio_file(recording);
    ASSERT_TRUE(pump_until([&] { return job->has_ended(); }));
    model.lane_manager->set_embed_samples(false);
    juce::MemoryBlock expected;
    dropped_onto.getStateInformation(expected);

    std::map<juce::String, std::string> given, wanted;
    flatten(read_tree(input.state), {}, input.new_source_ids, given);
    flatten(read_tree(expected), {}, lane_source_ids(read_tree(expected)), wanted);
    ASSERT_EQ(given.size(), wanted.size());
    for (const auto& [path, text] : wanted)
        EXPECT_EQ(given[path], text) << path;
}

// Where the lanes cannot go to files, they go to the plug-in in the state, with their samples, as the plug-in keeps
// them itself then.
TEST(HostHandOver, LanesThatCannotBeWrittenToFilesGoInTheState) {
    const FreshHome home;
    const FactoryContentOfTheHostGoes factory_content;
    ASSERT_TRUE(user_lane_sources_dir().getParentDirectory().createDirectory());
    ASSERT_TRUE(user_lane_sources_dir().replaceWithText("a file where the folder would be"));
    const auto input = host::decompose_recording(recording_file("ambi_choir"), built_bundle());

    const auto state = read_tree(input.state);
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        EXPECT_EQ(stored_lane_src(state, lane).desc.uuid, input.new_source_ids[lane]);
        EXPECT_TRUE(stored_lane_src(state, lane).has_samples()) << lane;
    }
    HostedPlugin plugin(built_bundle());
    plugin.set_state(input.state);
    host::wait_for_lanes(input);
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, 0.8f), 0);
    plugin.render(256);
    EXPECT_GT(plugin.render(48000, note).getRMSLevel(0, 0, 48000), 1e-3f);
}

// The host's home, with the user's lane-source folder in it, is deleted when it ends: a patch that the user saves from
// its window elsewhere must hold its own samples, or it would point at files that are gone.
TEST(HostHandOver, WhatThePluginInTheHostSavesHoldsItsSamples) {
    const FreshHome home;
    const FactoryContentOfTheHostGoes factory_content;
    const auto input = host::decompose_recording(recording_file("ambi_choir"), built_bundle());
    host::set_plugin_settings(true, host::kept_patches_dir(), built_bundle());
    HostedPlugin plugin(built_bundle());
    plugin.set_state(input.state);
    host::wait_for_lanes(input);

    const auto saved = read_tree(plugin.get_state());
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        EXPECT_EQ(stored_lane_src(saved, lane).desc.uuid, input.new_source_ids[lane]);
        EXPECT_TRUE(stored_lane_src(saved, lane).has_samples()) << lane;
    }
}

// The host's home ends with it, so what a user saves in its window goes elsewhere: the plug-in saves there, opens its
// choosers there and lists it, beside the factory content.
TEST(HostHandOver, ThePluginInTheHostSavesListsAndProposesPatchesInTheFolderThatTheHostKeeps) {
    const FreshHome home;
    const FactoryContentOfTheHostGoes factory_content;
    const auto kept = home.dir.getChildFile("kept patches");
    host::set_plugin_settings(true, kept, built_bundle());
    ProcessorRig rig;
    EXPECT_EQ(rig.model.get_user_patch_save_dir(), kept);
    EXPECT_EQ(rig.model.ui_state.chooser_folder.get(), kept);

    rig.state.set_patch_name("MY GUITAR", true);
    const auto saved = patch_file_in(rig.model.get_user_patch_save_dir(), rig.state.get_patch_name());
    ASSERT_TRUE(rig.model.save_patch(saved));
    EXPECT_TRUE(saved.isAChildOf(kept));
    juce::Array<juce::File> listed;
    for (const auto& entry : rig.model.list_all_patches(false, false, false))
        listed.add(entry.file);
    EXPECT_TRUE(listed.contains(saved)) << listed.size();
    EXPECT_TRUE(listed.contains(startup_patch_file())) << "the factory patches stay listed";
}

// The host decomposes before the plug-in's editor can show anything: what the decomposition finds in the recording goes
// to the plug-in with the state, for its editor to show as the terminal does.
TEST(HostHandOver, TheStateTellsThePluginWhatTheRecordingGives) {
    const FreshHome home;
    const FactoryContentOfTheHostGoes factory_content;
    const auto tone = make_sine(440, 44100, 44100);
    juce::Array<float> silent;
    silent.insertMultiple(0, 0.0f, 44100);
    const struct {
        const char* name;
        std::vector<juce::Array<float>> channels;
        const char* told;
    } cases[] = {
        {"quiet_front.wav",
         {silent, silent, tone, tone, silent, silent},
         "Only the first two of the 6 channels of quiet_front.wav are used, and they are silent: its six layers stay "
         "black."},
        {"silent.wav", {silent, silent}, "silent.wav is silent: its six layers stay black."},
        {"tone.wav", {tone, tone}, ""},
    };
    for (const auto& [name, channels, told] : cases) {
        const auto file = home.dir.getChildFile(name);
        ASSERT_TRUE(write_audio_file(file, channels, 44100));
        const auto parts =
            read_tree(host::decompose_recording(file, built_bundle()).state).getChildWithName(ids::PARTS);
        EXPECT_EQ(parts[ids::NOTE_FOR_USER].toString(), told) << name;
    }
}

} // namespace
} // namespace zent
