/*
 * Follows the samples of one lane through the state that a hosted instance saves. The fixture puts
 * a source into lane 3 of an instance's state, loads that state and returns what the instance
 * saves next. One test expects the samples in a file that another instance can load, the other
 * expects them in the state because no such file can be made.
 */
#include "storage/locations.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/paths.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

struct PluginLaneFilesThreads : testing::Test, FreshHome {
    /// What a new instance saves once it has loaded a state with the source embedded in lane 3.
    juce::ValueTree load_and_save() const {
        HostedPlugin plugin(bare_bundle());
        const auto state = read_tree(plugin.get_state());
        // A ValueTree is a handle to shared data, so this changes the tree behind the const
        // handle.
        put_lane_src(state, 3, source);
        plugin.set_state(state);
        return read_tree(plugin.get_state());
    }

    const LaneSrc source = make_stereo_lane_src();
};

TEST_F(PluginLaneFilesThreads, SamplesMoveToAFileThatANewInstanceFinds) {
    const auto saved = load_and_save();
    EXPECT_EQ(stored_lane_src(saved, 3).desc.uuid, source.desc.uuid);
    EXPECT_TRUE(same_bits(stored_lane_src(saved, 3).samples, LaneSrc().samples));
    const auto in_file = load_lane_src(user_data_dir().getChildFile("lane_sources/" + source.desc.uuid + ".trvln"));
    ASSERT_NE(in_file, nullptr);
    EXPECT_TRUE(same_bits(in_file->samples, source.samples));

    // An instance that embeds shows in its state which samples it holds.
    open_settings_file()->setValue(SAVE_SAMPLES_IN_PATCH, true);
    HostedPlugin second(bare_bundle());
    second.set_state(saved);
    EXPECT_TRUE(same_bits(stored_lane_src(read_tree(second.get_state()), 3).samples, source.samples));
}

TEST_F(PluginLaneFilesThreads, SamplesStayInTheStateWhenNoFileCanBeWritten) {
    // A plain file takes the folder's name, so the folder for lane-source files can't be made.
    ASSERT_TRUE(user_data_dir().getChildFile("lane_sources").create().wasOk());
    EXPECT_TRUE(same_bits(stored_lane_src(load_and_save(), 3).samples, source.samples));
}

} // namespace
} // namespace zent
