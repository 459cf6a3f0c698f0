/*
 * Builds the descriptors that the tables list; choice() turns its options into a numeric range and
 * leaves the rest to number().
 */
#include "params/descriptors/tables.h"

namespace zent::descriptors {

ParamDesc number(juce::String id, juce::String label, juce::String name, Range range, float default01, Flags flags,
                 int decimals) {
    return {.id = std::move(id),
            .label = std::move(label),
            .name = std::move(name),
            .decimals = decimals,
            .is_host_param = (flags & HOST) != 0,
            .automatable = (flags & AUTOMATABLE) != 0,
            .bipolar = (flags & BIPOLAR) != 0,
            .choices = {},
            .min = range.min,
            .max = range.max,
            .default01 = default01,
            .centre = range.centre};
}

ParamDesc choice(juce::String id, juce::String label, juce::String name, juce::StringArray options, int default_index,
                 Flags flags) {
    // Three options give the range 0 to 2 with centre 1, and default index 1 becomes position 0.5.
    // There must be at least two options, as a single one makes this 0 and the default 0 / 0.
    const auto last_index = static_cast<float>(options.size() - 1);
    auto desc = number(std::move(id), std::move(label), std::move(name), {0.0f, last_index * 0.5f, last_index},
                       static_cast<float>(default_index) / last_index, flags);
    desc.choices = std::move(options);
    return desc;
}

} // namespace zent::descriptors
