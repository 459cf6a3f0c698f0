/*
 * Converts between the positions that callers use and the real units kept in the node, and passes
 * changes of the node on as positions.
 */
#include "params/value_tree_parameter.h"

#include "core/tree_helpers.h"
#include "params/param_range.h"
#include "vocabulary/state_ids.h"

namespace zent {

// The base is built first, and has to be: range() and from01(), which set up `value`, already rely
// on it.
ValueTreeParameter::ValueTreeParameter(const juce::ValueTree& node, float min, float max, float default_position,
                                       float centre, juce::UndoManager* undo, const juce::String& name)
    : FloatValue(make_param_range(min, max, centre), get_object_id(node),
                 node.getProperty(ids::TYPE_ID, ids::INVALID.toString()).toString(), name),
      value(node, undo, range(), from01(default_position)), default01(default_position) {
    value.on_change = [this] { _on_value01_changed.emit(get_value01()); };
}

void ValueTreeParameter::set_value01(float value01) {
    value.set_without_undo(from01(value01));
    post_change();
}

void ValueTreeParameter::set_value01_now(float value01) {
    // A stored value need not be one that a position maps to exactly. Handing its position back is no edit.
    if (value01 != get_value01())
        value.set(from01(value01));
    // Listeners hear of the position even when nothing was written.
    _on_value01_changed.emit(value01);
}

// Position 0.5 is the middle of -1 to 1, so a depth starts at 0.
ModulationDepthParam::ModulationDepthParam(const juce::ValueTree& node, juce::UndoManager* undo,
                                           const juce::String& name)
    : ValueTreeParameter(node, -1.0f, 1.0f, 0.5f, 0.0f, undo, name) {}

} // namespace zent
