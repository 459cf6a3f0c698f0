/*
 * Turns the parameter descriptors into the host's parameter list, and reads the value of one
 * parameter straight out of a state tree. Both take the range and the default from the same
 * descriptor, so a value read from a tree is limited by the range that the host's parameter was
 * made with.
 */
#include "params/parameter_layout.h"

#include "params/param_desc.h"
#include "params/param_range.h"
#include "vocabulary/state_ids.h"

namespace zent {
namespace {

// Audio Units order their parameters by this; VST3 ignores it.
constexpr int VERSION_HINT = 1;

auto make_host_parameter(const ParamDesc& desc) {
    // The lambda copies `decimals` because the parameter keeps it for its whole life. With 2
    // decimals, 0.5 reads "0.50".
    const auto attributes =
        juce::AudioProcessorValueTreeStateParameterAttributes()
            .withStringFromValueFunction(
                [decimals = desc.decimals](float value, int) { return juce::String(value, decimals); })
            .withValueFromStringFunction([](const juce::String& text) { return text.getFloatValue(); })
            .withAutomatable(desc.automatable);

    return std::make_unique<juce::AudioProcessorValueTreeState::Parameter>(
        juce::ParameterID(desc.id, VERSION_HINT), desc.name, desc.make_range(), desc.default_value(), attributes);
}

} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout create_parameter_layout() {
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& desc : ParamDescRegistry::all())
        if (desc.is_host_param)
            layout.add(make_host_parameter(desc));
    return layout;
}

float get_param_value(const juce::String& id, const juce::ValueTree& state) {
    const auto& desc = get_param_desc(id);
    if (desc.id == kInvalidParamName)
        return 0.0f;

    // Looks at direct children only, and the first match decides.
    for (const auto& child : state)
        if (child.hasType(ids::PARAM) && child[ids::ID].toString() == id)
            return limit_stored_value(child[ids::VALUE], desc.make_range(), desc.default_value());

    return desc.default_value();
}

} // namespace zent
