#pragma once

#include "params/float_value.h"
#include "params/mod_value_offsets.h"
#include "params/param_desc.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

/// One parameter as the engine sees it: its descriptor, its value, and the offsets that modulation adds.
///
/// The getters take no lock and allocate nothing, and any thread may call them; a parameter that is not modulated
/// costs no range conversion. The setters belong to the message thread, and each is one gesture.
struct PluginParam {
    PluginParam(ParamDesc desc, std::shared_ptr<FloatValue> value, int num_voices);

    /// A parameter on a "DYN_PARAM" node. `undo` may be null.
    PluginParam(const juce::ValueTree& node, juce::UndoManager* undo, int num_voices);

    /// The real value with the global offset.
    float get_value() const { return value_with_offset(offsets.get_global_offset()); }

    /// The real value with one voice's offset.
    float get_value_for_voice(int voice_index) const {
        return value_with_offset(offsets.get_voice_offset(voice_index));
    }

    /// The position 0..1 with the global offset.
    float get_modulated_value01() const;

    float get_value01() const { return value->get_value01(); }
    float get_unmodulated_value() const { return value->get_value(); }

    /// The unmodulated value, truncated.
    int get_choice_index() const { return static_cast<int>(value->get_value()); }
    juce::String get_choice_text() const { return desc.choices[get_choice_index()]; }
    int num_choices() const { return desc.choices.size(); }

    bool is_modulated() const { return offsets.is_modulated(); }

    void set_value(float real_value);
    void set_in_one_gesture(float value01);
    void set_choice_index(int index);
    void reset_to_default();

    const std::shared_ptr<FloatValue> value;
    ModValueOffsets offsets;
    const ParamDesc desc;

private:
    float value_with_offset(float offset) const {
        return offset == 0.0f ? value->get_value() : value->from01(value->get_value01() + offset);
    }
};

} // namespace zent
