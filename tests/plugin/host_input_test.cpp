#include "host/input.h"

#include "core/log.h"
#include "storage/locations.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
#include "support/recordings.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/product.h"

#include <gmock/gmock.h>

namespace zent {
namespace {

int count_lines_with(const juce::String& text, const juce::String& line_part) {
    int count = 0;
    for (const auto& line : juce::StringArray::fromLines(text))
        count += line.contains(line_part) ? 1 : 0;
    return count;
}

// The host decomposes in an instance of its own. The plug-in gets the lanes through files and makes each playable once;
// the host's instance makes none playable, and no samples travel in the state, where the hosting would wrap them in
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
    ASSERT_TRUE(pump_until([ids = start_patch_source_ids()] { return are_lanes_ready(ids); }));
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

// The host's home, with the user's lane-source folder in it, is deleted when it ends: a patch that the user saves from
// its window elsewhere must hold its own samples, or it would point at files that are gone.
TEST(HostHandOver, WhatThePluginInTheHostSavesHoldsItsSamples) {
    const FreshHome home;
    const FactoryContentOfTheHostGoes factory_content;
    const auto input = host::decompose_recording(recording_file("ambi_choir"), built_bundle());
    host::set_plugin_settings(true);
    HostedPlugin plugin(built_bundle());
    plugin.set_state(input.state);
    host::wait_for_lanes(input);

    const auto saved = read_tree(plugin.get_state());
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        EXPECT_EQ(stored_lane_src(saved, lane).desc.uuid, input.new_source_ids[lane]);
        EXPECT_TRUE(stored_lane_src(saved, lane).has_samples()) << lane;
    }
}

} // namespace
} // namespace zent
