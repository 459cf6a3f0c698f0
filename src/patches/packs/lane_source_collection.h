#pragma once

#include "core/log.h"

#include <memory>

// Gathers the lane sources that the patches of a folder use into one folder, as making a pack from the folder does, so
// that the pack carries them and its patches need not embed their samples.

namespace zent {

class LaneSrcResolver;

struct CollectResult {
    juce::StringArray errors;
    int patch_count = 0; ///< Of those that could be read.
};

/// Writes the lane sources of all patches below `folder` into `lane_folder`, where no existing file is rewritten.
///
/// With `make_pack`, a patch that embeds samples is then rewritten without them, but only if all its sources read back
/// from `lane_folder`. The sound being played is not involved. Message thread.
CollectResult collect_lane_sources(const juce::File& folder, const juce::File& lane_folder, bool make_pack,
                                   const std::shared_ptr<LaneSrcResolver>& resolver, const Logging& log);

} // namespace zent
