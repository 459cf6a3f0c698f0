#pragma once

#include "core/stereo_samples.h"
#include "lanes/activation.h"
#include "lanes/lane_src_desc.h"
#include "storage/tree_reader.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace zent {

/// The sound material of one lane. A plain value; it is not changed any more once it is shared.
struct LaneSrc {
    int header = 0; ///< Not stored. Keeps the record's address apart from that of its first field.
    LaneSrcDesc desc;
    /// Empty while the samples lie in a file that has not been read. Their rate is not stored, so the true rate is
    /// that of `desc`.
    StereoSamples samples;
    Activation org_act; ///< The source's own activation, from which a lane's envelope starts.

    /// No identifier and no samples.
    LaneSrc();
    LaneSrc(LaneSrcDesc description, StereoSamples source_samples, Activation activation);

    bool has_samples() const { return !samples.left.isEmpty(); }
    bool lacks_id() const { return !desc.has_id(); }
    /// False for an unresolved source: an identifier without samples.
    bool is_complete() const { return lacks_id() || has_samples(); }

    void write_aggregate(juce::var& aggregate) const;
    /// Leaves the activation's table as it was. Here and in `read_tree`, stored samples beyond a peak of 1, which only
    /// damage gives, are scaled to that peak.
    void read_aggregate(const juce::var& aggregate);

    /// Writes the source's file, named by its identifier, into an existing folder.
    bool save_in_dir(const juce::File& folder) const;
    bool save_to_file(const juce::File& file) const;

    void write_tree(juce::ValueTree& tree) const;
    void read_tree(const juce::ValueTree& tree); ///< See `read_aggregate`.
    /// The properties of the samples, left and right, in the order in which `read_tree_with_samples` takes their bytes.
    static std::span<const juce::Identifier> sample_keys();
    /// As `read_tree`, for a tree read with `sample_keys` left out of it: the samples are copied from their views,
    /// where they have them, and otherwise read from the tree.
    void read_tree_with_samples(const juce::ValueTree& tree, std::span<const BinaryView> sample_bytes);
    static void write_to_stream(juce::OutputStream& stream, const LaneSrc& source, const juce::Identifier& type);
    /// A failure leaves an older file as it was.
    static bool write_to_file(const juce::File& file, const LaneSrc& source, const juce::Identifier& type);
    /// Damaged data, or a tree of another type, gives a default source and clears `ok`.
    static LaneSrc read_from_stream(juce::InputStream& stream, const juce::Identifier& type, bool& ok);
    /// Reads the samples out of the file's bytes straight into their arrays.
    static LaneSrc read_from_file(const juce::File& file, const juce::Identifier& type, bool& ok);
};

/// Reads a lane-source file, ready to use. Null when the file is missing or damaged.
std::shared_ptr<LaneSrc> load_lane_src(const juce::File& file);

/// The description-only form of a source: no samples and a default activation.
std::shared_ptr<LaneSrc> make_lane_src_with_desc(const LaneSrc& source);

/// Compares bit for bit, so that NaN equals itself.
bool same_bits(const juce::Array<float>& a, const juce::Array<float>& b);
/// Compares both channels bit for bit, and not the rates.
bool same_bits(const StereoSamples& a, const StereoSamples& b);

} // namespace zent
