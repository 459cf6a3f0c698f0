/*
 * Plays notes through the hosted plug-in with chosen effect chains and measures the sound, then
 * reads the state back to see how it was taken in. Each chain is put into a state saved by author
 * and handed to plugin, so no effect carries over from the chain loaded before.
 */
#include "params/dyn_params.h"
#include "storage/tree_reader.h"
#include "support/plugin/hosted_sound.h"

namespace zent {
namespace {

// A ValueTree is a reference to shared data, so changes to the returned strip change the given
// state.
juce::ValueTree strip_of(const juce::ValueTree& state) {
    return state.getChildWithName(ids::PARTS).getChildWithName(ids::FX_RACK);
}

struct HostedEffects : HostedSound {
    void load_effects(std::initializer_list<juce::ValueTree> effects) {
        const auto state = read_tree(author.save());
        strip_of(state).removeAllChildren(nullptr);
        for (const auto& effect : effects)
            strip_of(state).appendChild(effect, nullptr);
        plugin.set_state(state);
        plugin.render(RATE / 10);
    }
};

TEST_F(HostedEffects, EachChangesTheSoundAndTheReverbsLeaveTails) {
    // Takes a by value, as the subtraction overwrites it. The result is the level of the
    // difference relative to b, over the first RATE samples of the left channel: 0 for equal
    // sounds, 1 if a is silent.
    const auto difference = [](juce::AudioBuffer<float> a, const juce::AudioBuffer<float>& b) {
        a.addFrom(0, 0, b, 0, 0, RATE, -1.0f);
        return a.getRMSLevel(0, 0, RATE) / b.getRMSLevel(0, 0, RATE);
    };
    load_effects({});
    const auto dry = play({note_on(69)});
    load_effects({});
    // Loading the same empty chain again must give nearly the same sound, or the 0.1 asked of each
    // effect below would prove nothing.
    ASSERT_LT(difference(play({note_on(69)}), dry), 0.01f);

    const std::pair<const char*, bool> effects[] = {{"REVERB", true}, {"CLOUDS", true},  {"SHIMMER", true},
                                                    {"DELAY", true},  {"PHASER", false}, {"CHORUS", false}};
    for (const auto& [type, has_tail] : effects) {
        load_effects({make_node_with_dyn_params(type)});
        EXPECT_GT(difference(play({note_on(69)}), dry), 0.1f) << type;
        const auto after = plugin.render(RATE / 2);
        // Skips the first quarter second of the half second rendered after the note, and takes a
        // peak above 1e-4 (-80 dB) in the second as a tail.
        EXPECT_EQ(after.getMagnitude(RATE / 4, RATE / 4) > 1e-4f, has_tail) << type;
    }
}

TEST_F(HostedEffects, MissingParametersGetTheirDefaultsAndAnUnknownTypeIsLeftOut) {
    auto chorus = make_node_with_dyn_params(ids::CHORUS);
    find_dyn_param(chorus, "chorus_depth").setProperty(ids::VALUE, 0.25, nullptr);
    // Left out of the state, so it must come back with its default, 0.4. The rev_size added next
    // does not belong to a chorus and must be dropped.
    chorus.removeChild(find_dyn_param(chorus, "chorus_nbr"), nullptr);
    add_dyn_param(chorus, "rev_size");
    load_effects({chorus});

    const auto loaded = strip_of(read_tree(plugin.get_state())).getChild(0);
    EXPECT_NEAR(find_dyn_param(loaded, "chorus_depth")[ids::VALUE], 0.25, 1e-6);
    EXPECT_NEAR(find_dyn_param(loaded, "chorus_nbr")[ids::VALUE], 0.4, 1e-6);
    EXPECT_FALSE(find_dyn_param(loaded, "rev_size").isValid());

    load_effects(
        {make_node_with_dyn_params(ids::DELAY), juce::ValueTree("KAZOO"), make_node_with_dyn_params(ids::REVERB)});
    const auto strip = strip_of(read_tree(plugin.get_state()));
    // The unknown type leaves no gap: the reverb moves up from index 2 to 1.
    ASSERT_EQ(strip.getNumChildren(), 2);
    EXPECT_EQ(strip.getChild(0).getType(), ids::DELAY);
    EXPECT_EQ(strip.getChild(1).getType(), ids::REVERB);
}

} // namespace
} // namespace zent
