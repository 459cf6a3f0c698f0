#pragma once

#include <juce_core/juce_core.h>

/// Node types and property names of the state tree. Saved patches hold these texts, so they never change.
namespace zent::ids {

// Markers, stored as values.
inline const juce::Identifier INVALID{"INVALID"};     ///< Stands for no id.
inline const juce::Identifier AGGREGATE{"AGGREGATE"}; ///< The first element of a key/value array.

// A host parameter's node, as JUCE writes it.
inline const juce::Identifier PARAM{"PARAM"};
inline const juce::Identifier ID{"id"};
inline const juce::Identifier VALUE{"value"}; ///< In real units; also of a DYN_PARAM and a MOD.

// The state holder's tree.
inline const juce::Identifier PARTS{"PARTS"};
inline const juce::Identifier DEFAULT_STATE{"DEFAULT_STATE"}; ///< The parts as they were registered; never saved.
inline const juce::Identifier DIRTY{"dirty"};
inline const juce::Identifier PATCH_NAME{"PATCH_NAME"};
inline const juce::Identifier PATCH_FILENAME{"PATCH_FILENAME"};
/// What the maker of a state has to tell the user of it, shown when it loads and never stored again.
inline const juce::Identifier NOTE_FOR_USER{"note_for_user"};

// Identity, and the parameters that live in the tree.
inline const juce::Identifier OBJECT_ID{"object_id"}; ///< A UUID as 32 hexadecimal digits.
inline const juce::Identifier DYN_PARAM{"DYN_PARAM"};
inline const juce::Identifier TYPE_ID{"type_id"}; ///< The id of the parameter's descriptor.

// The effect strip and its kinds of node.
inline const juce::Identifier FX_RACK{"fx_rack"};
inline const juce::Identifier CHAINED{"CHAINED"}; ///< A prefix of the strip's properties; "_" and the position follow.
inline const juce::Identifier INP_IDX{"INP_IDX"}; ///< A prefix of the strip's properties; "_" and the position follow.
inline const juce::Identifier CHORUS{"CHORUS"};
inline const juce::Identifier CLOUDS{"CLOUDS"};
inline const juce::Identifier REVERB{"REVERB"};
inline const juce::Identifier PHASER{"PHASER"};
inline const juce::Identifier DELAY{"DELAY"};
inline const juce::Identifier SHIMMER{"SHIMMER"};

// The modulation strip and its kinds of node.
inline const juce::Identifier MOD_STRIP{"mod_strip"};
inline const juce::Identifier RANDOM{"RANDOM"};
inline const juce::Identifier LFO{"LFO"};
inline const juce::Identifier STEPS{"STEPS"};
inline const juce::Identifier MAIN_ADSR{"MAIN_ADSR"};
inline const juce::Identifier ADSR{"ADSR"};
inline const juce::Identifier KEYTRACK{"KEYTRACK"};
inline const juce::Identifier PRESSURE{"PRESSURE"};
inline const juce::Identifier SLIDE{"SLIDE"};
inline const juce::Identifier STRIKE{"STRIKE"};
inline const juce::Identifier LIFT{"LIFT"};
inline const juce::Identifier CC{"CC"};
inline const juce::Identifier GLIDE{"GLIDE"};
inline const juce::Identifier PB_WHEEL{"PB WHEEL"};

// Properties of modulation sources.
inline const juce::Identifier LINEAR_CURVE{"LINEAR_CURVE"};
inline const juce::Identifier CC_NUM{"CC_NUM"};
inline const juce::Identifier LFO_TABLE{"LFO_TABLE"};
inline const juce::Identifier LINEAR_CURVE_ID{"LINEAR_CURVE_ID"}; ///< The first element of a stored curve.

// The modulations.
inline const juce::Identifier MODS{"MODS"};
inline const juce::Identifier MOD{"MOD"};
inline const juce::Identifier MOD_SRC_UUID{"mod_src_uuid"};   ///< The source's object id.
inline const juce::Identifier MOD_DEST_UUID{"mod_dest_uuid"}; ///< A host parameter's id or a DYN_PARAM's object id.

} // namespace zent::ids
