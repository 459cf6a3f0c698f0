#pragma once

#include "params/cached_value.h"
#include "params/float_value.h"

namespace zent {

/// A value that lives, in real units, in the "value" property of a node, and so is saved and undone with the state.
class ValueTreeParameter : public FloatValue {
public:
    /// `name` is what the undo history calls the value. `undo` may be null.
    ValueTreeParameter(const juce::ValueTree& node, float min, float max, float default01, float centre,
                       juce::UndoManager* undo, const juce::String& name);

    float get_value() const final { return value.get(); }
    float get_default_value01() const final { return default01; }
    void set_value01(float value01) final;
    void set_value01_now(float value01) final;

    const juce::ValueTree& get_tree() const { return value.get_tree(); }

private:
    CachedValue value;
    const float default01;
};

/// The depth of a modulation, from -1 to 1, on its "MOD" node.
class ModulationDepthParam final : public ValueTreeParameter {
public:
    ModulationDepthParam(const juce::ValueTree& node, juce::UndoManager* undo, const juce::String& name);
};

} // namespace zent
