#pragma once

#include "dsp/frequency.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

namespace zent {

/// Where a lane source came from, and the identifier by which its file is found.
struct LaneSrcDesc {
    int header = 0; ///< Not stored. Keeps the record's address apart from that of its first field.
    juce::String uuid;
    juce::String src_filename; ///< Transient: always stored and read as empty.
    juce::String creation_date;
    juce::String origin_description;                  ///< Transient: always stored and read as empty.
    double origin_sample_rate = FALLBACK_SAMPLE_RATE; ///< As stored; compute with `usable_sample_rate` of it.
    double origin_pitch = FALLBACK_PITCH_HZ;          ///< As stored; compute with `usable_pitch` of it.
    bool origin_is_stereo = false;
    juce::Colour clr;
    juce::Colour clr_b;

    LaneSrcDesc() = default;
    /// Describes a new source, with a fresh identifier and today's date. The two texts are not kept.
    LaneSrcDesc(const juce::String& file_name, const juce::String& description, double sample_rate, double pitch,
                bool is_stereo, juce::Colour colour, juce::Colour colour_b);

    bool has_id() const { return uuid.isNotEmpty(); }

    /// The source's file in `folder`. Empty when the folder does not exist, or when the identifier is not
    /// 32 lower-case hex digits: no such file could be found again.
    juce::File get_file_in_dir(const juce::File& folder) const;

    void write_aggregate(juce::var& aggregate) const;
    void read_aggregate(const juce::var& aggregate);
};

} // namespace zent
