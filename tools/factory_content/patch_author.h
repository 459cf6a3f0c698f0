#pragma once

#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "tone.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace zent::factory {

/// Builds one patch on an empty instrument, with the edits that a musician would make. Values are in the parameters'
/// own units. Whatever fails throws `std::runtime_error`.
class PatchAuthor {
public:
    using Values = std::initializer_list<std::pair<const char*, double>>;

    /// Decomposes the tone into the six lanes.
    explicit PatchAuthor(const Tone& tone);

    void set(Values host_params);
    void set_all_lanes(Values lane_settings);
    /// Unlinks the setting.
    void set_each_lane(const char* setting, const std::array<double, 6>& values);

    juce::ValueTree set_main_envelope(Values values);
    juce::ValueTree add_source(const char* type, Values values = {});
    /// The source's mapping curve, through the given points (x ascending from 0 to 1).
    void set_curve(const juce::ValueTree& source, std::initializer_list<std::pair<float, float>> points);
    void add_effect(const char* type, Values values);

    /// The depth is a share of the destination's range. The destination is a host parameter, or one of `owner`.
    void modulate(const juce::ValueTree& source, const char* destination, double depth,
                  const juce::ValueTree& owner = {});
    /// A modulation whose full depth takes the host parameter from its value now to `value`.
    void modulate_to(const juce::ValueTree& source, const char* destination, double value);

    /// With the samples embedded.
    void save(const juce::File& file);

private:
    PluginParam& find_param(const juce::ValueTree& owner, const juce::String& id) const;
    void set_values(const juce::ValueTree& owner, Values values);

    TarvoProcessor processor;
    TarvoModel& model = processor.get_tarvo_model();
};

} // namespace zent::factory
