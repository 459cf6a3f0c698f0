#pragma once

#include <juce_core/juce_core.h>

/// Names of the lane data in the state tree and in lane-source files. Saved files hold these texts, so they never
/// change.
namespace zent::ids {

// The lanes' node in the state, and the root of a lane-source file.
inline const juce::Identifier TARVO_LANE_SOURCE_STATE{"TARVO_LANE_SOURCE_STATE"};
inline const juce::Identifier LANE_SRC_FORMAT{"LANE_SRC_FORMAT"};

// Prefixes of that node's properties; "_" and the lane number follow.
inline const juce::Identifier TARVO_LANE_SOURCES{"TARVO_LANE_SOURCES"};
inline const juce::Identifier TARVO_LANE_ENVS{"TARVO_LANE_ENVS"};
inline const juce::Identifier TARVO_OVERRIDE_CLRS{"TARVO_OVERRIDE_CLRS"};
inline const juce::Identifier TARVO_LANE_TIMBRE_PARAMS{"TARVO_LANE_TIMBRE_PARAMS"};
inline const juce::Identifier TARVO_LANE_REF_PITCHES{"TARVO_LANE_REF_PITCHES"};

// Keys inside those properties' aggregates.
inline const juce::Identifier TARVO_LANE_OVERRIDE_CLR{"TARVO_LANE_OVERRIDE_CLR"}; ///< 0 for none.
inline const juce::Identifier TARVO_LANE_REF_PITCH{"TARVO_LANE_REF_PITCH"};       ///< In Hz; -1 when not set.
inline const juce::Identifier TIMBRE_STRAIGHTEN{"TIMBRE_STRAIGHTEN"};
inline const juce::Identifier TIMBRE_DETAIL{"TIMBRE_DETAIL"};
inline const juce::Identifier TIMBRE_NOISE{"TIMBRE_NOISE"};
inline const juce::Identifier TIMBRE_ORGANIC{"TIMBRE_ORGANIC"};
inline const juce::Identifier ACTS_YS{"ACTS_YS"};
inline const juce::Identifier ACT_IS_HOMOGENIZED{"ACT_IS_HOMOGENIZED"};

// Keys of a lane source, in its aggregate and in its file.
inline const juce::Identifier LANE_SRC_DESC{"LANE_SRC_DESC"};
inline const juce::Identifier LANE_SRC_NON_HOMO_L{"LANE_SRC_NON_HOMO_L"};
inline const juce::Identifier LANE_SRC_NON_HOMO_R{"LANE_SRC_NON_HOMO_R"};
inline const juce::Identifier LANE_SRC_ORG_ACT{"LANE_SRC_ORG_ACT"};

// Keys of a lane source's description.
inline const juce::Identifier TARVO_LANE_SRC_UUID{"TARVO_LANE_SRC_UUID"};
inline const juce::Identifier SRC_FILENAME{"SRC_FILENAME"}; ///< Always stored empty.
inline const juce::Identifier CREATION_DATE{"CREATION_DATE"};
inline const juce::Identifier ORIGIN_DESCRIPTION{"ORIGIN_DESCRIPTION"}; ///< Always stored empty.
inline const juce::Identifier ORIGIN_SAMPLE_RATE{"ORIGIN_SAMPLE_RATE"};
inline const juce::Identifier ORIGIN_PITCH{"ORIGIN_PITCH"};
inline const juce::Identifier ORIGIN_IS_STEREO{"ORIGIN_IS_STEREO"};
inline const juce::Identifier LANE_SRC_CLR{"LANE_SRC_CLR"};
inline const juce::Identifier LANE_SRC_CLR_B{"LANE_SRC_CLR_B"};

} // namespace zent::ids
