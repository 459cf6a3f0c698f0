#pragma once

#include "lanes/lane_src_state.h"

#include <memory>

namespace zent {

class LaneSrcResolver;

/// Reads a patch file without loading it, and hands out its parts. Every record is a new object. It neither logs nor
/// tells the user anything. One thread at a time.
class PatchExtractor {
public:
    explicit PatchExtractor(std::shared_ptr<LaneSrcResolver> resolver);

    /// Replaces what was read before, also when it fails.
    bool read(const juce::File& file);

    /// True before the first read too.
    bool ok() const { return error.isEmpty(); }

    /// Why the last read failed, in words for the user.
    const juce::String& get_error() const { return error; }

    /// The whole patch. A tree of another type stays here although reading it failed.
    const juce::ValueTree& get_tree() const { return tree; }

    /// Invalid after a failed read, and for a patch without lanes.
    juce::ValueTree lane_state_tree() const;

    // These give null when `lane_state_tree` is invalid or lacks the record.

    /// As stored: with samples only where the patch embeds them.
    std::shared_ptr<LaneSrc> get_lane_src(int lane) const;
    /// With the samples from its lane-source file, where one is found.
    std::shared_ptr<LaneSrc> get_resolved_lane_src(int lane) const;
    std::shared_ptr<TimbreParams> get_timbre_params(int lane) const;
    std::shared_ptr<OverrideClr> get_override_clr(int lane) const;
    /// The envelope without its table: good for storing, not for `Activation::value_at`.
    std::shared_ptr<Activation> build_activation(int lane) const;
    std::shared_ptr<Activation> get_activation(int lane) const;

    bool is_env_homogenized(int lane) const;

    /// Whether any lane embeds samples. True when `lane_state_tree` is invalid.
    bool has_lane_samples() const;

    // These look into the tree whether or not it is a patch.

    /// Null without a lane state. The arrays of a damaged patch can have any length. The envelopes have their tables.
    std::shared_ptr<LaneSrcState> get_lane_src_state() const;
    /// The six lanes' colours as the editor would draw them; all 0 without a lane state.
    juce::Array<juce::Colour> get_display_data() const;
    /// The gain that each lane plays with; 0 for a lane that is off.
    juce::Array<float> get_lane_gains() const;
    float get_param(const juce::String& id) const;

private:
    juce::ValueTree tree;
    std::shared_ptr<LaneSrcResolver> resolver;
    juce::String error;
};

} // namespace zent
