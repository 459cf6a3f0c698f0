#pragma once

#include <juce_core/juce_core.h>

// Temporary files that a write leaves behind when its process dies between writing and renaming. Any thread.

namespace zent {

/// A write touches its temporary file with every block and renames it moments after the last one, so the temporary
/// file of a write that is going on now, in any instance, is never nearly this old.
inline constexpr int LEFTOVER_MIN_AGE_MINUTES = 60;

/// Deletes the temporary files of `write_whole_file` that have not been touched for `min_age`, directly in the folder.
/// Returns the deleted files.
juce::Array<juce::File> remove_leftover_temporaries(const juce::File& folder, juce::RelativeTime min_age);

/// The same for the temporary files that JUCE writes beside a properties file, "<name>_temp<hex digits>.<extension>".
juce::Array<juce::File> remove_leftover_property_temporaries(const juce::File& properties_file,
                                                             juce::RelativeTime min_age);

} // namespace zent
