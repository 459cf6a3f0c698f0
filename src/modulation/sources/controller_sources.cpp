/*
 * Keeps the last value of one chosen MIDI controller and supplies the names to choose from. The
 * tree's "CC_NUM" selects the controller, and a listener copies it into an atomic that the MIDI
 * callback compares against.
 */
#include "modulation/sources/controller_sources.h"

#include "core/var_convert.h"
#include "params/dyn_params.h"
#include "vocabulary/state_ids.h"

namespace zent {

namespace {

constexpr int MOD_WHEEL = 1;
constexpr int LAST_CONTROLLER = 127;

constexpr std::pair<int, const char*> NAMED_CONTROLLERS[] = {
    {MOD_WHEEL, "Modwheel"},
    {2, "CC 2 (Breath)"},
    {4, "CC 4 (Foot)"},
    {7, "CC 7 (Vol)"},
    {11, "CC 11 (Exp)"},
    {64, "CC 64 (Sus Pedal)"},
    {66, "CC 66 (Sos Pedal)"},
    {67, "CC 67 (Soft Pedal)"},
    {74, "CC 74 (Roli Slide)"},
    {107, "CC 107 (Roli 1)"},
    {109, "CC 109 (Roli 2)"},
    {111, "CC 111 (Roli 3)"},
    {113, "CC 113 (Roli X)"},
    {114, "CC 114 (Roli Y)"},
    {115, "CC 115 (Roli Z)"},
    {120, "CC 120 (All Sound off)"},
    {123, "CC 123 (All Notes off)"},
};

} // namespace

ModSrcCC::ModSrcCC(const juce::ValueTree& tree, const juce::String& uuid, const ModSynth& synth)
    : ControllerModSrc(tree, uuid, synth), tree_signals(tree), cc_number(from_var<int>(tree[ids::CC_NUM])) {
    tree_signals._on_same_type_property_changed.connect(
        this, [this](juce::ValueTree&, const juce::Identifier& property) {
            // Only the number changes here: the old controller's position stays in force until the
            // new controller sends a value.
            if (property == ids::CC_NUM)
                cc_number = from_var<int>(tree_signals._tree[ids::CC_NUM]);
        });
}

// Both the curve, through the base class, and this object's own listener must let go of the tree.
void ModSrcCC::retire() {
    ControllerModSrc::retire();
    unlink_all();
}

void ModSrcCC::on_controller(int, int controller, int value) {
    // The channel is ignored. A value of 127 becomes 1.0, and 64 about 0.504.
    if (controller == cc_number)
        raw_value = midi_value_to01(value);
}

const juce::StringArray& ModSrcCC::get_cc_names() {
    // Built once, on the first call, and shared from then on.
    static const auto names = [] {
        juce::StringArray list;
        for (int number = 1; number <= LAST_CONTROLLER; ++number)
            list.add("CC " + juce::String(number));
        // The list starts at controller 1, so 74 sits at index 73. It must be filled first, since
        // these names replace generic ones.
        for (const auto& [number, name] : NAMED_CONTROLLERS)
            list.set(number - 1, name);
        return list;
    }();
    return names;
}

juce::String ModSrcCC::get_cc_name(int number) {
    // The check keeps the index within 0 to 126; numbers such as 0 and 128 have no entry.
    return number < 1 || number > LAST_CONTROLLER ? "invalid CC" : get_cc_names()[number - 1];
}

juce::ValueTree make_pb_wheel_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::PB_WHEEL));
}

juce::ValueTree make_cc_tree() {
    return with_mapping_curve(make_node_with_dyn_params(ids::CC).setProperty(ids::CC_NUM, MOD_WHEEL, nullptr));
}

} // namespace zent
