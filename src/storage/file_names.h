#pragma once

#include <juce_core/juce_core.h>

// Making, cleaning and comparing file names. Any thread.

namespace zent {

/// The entry called `name` directly inside `folder`. Use it for every name from outside: `getChildFile` would read
/// "~x" or "../x" as a path. An empty file when the folder is empty, or the name holds a separator or only dots and
/// blanks.
juce::File child_file(const juce::File& folder, const juce::String& name);

/// The file at an absolute path; an empty file for any other text, and for a path longer than the system's limit,
/// which no file can have.
juce::File file_from_path(const juce::String& path);

/// Whether the path is longer than any that the system opens.
bool is_beyond_path_limit(const juce::String& path);

/// Whether `file` lies in `folder` or below it, as `juce::File::isAChildOf` tells. The paths' parts are compared once:
/// JUCE's recurses with a copy of the path at each level, which takes time and memory that grow with the square of the
/// path's length.
bool lies_below(const juce::File& file, const juce::File& folder);

/// Whether two paths name the same place, as `juce::File` compares them on this platform.
bool same_path(const juce::String& a, const juce::String& b);

/// Whether one of the paths is the `same_path`.
bool contains_path(const juce::StringArray& paths, const juce::String& path);

/// The next free name beside `file`, counting up the last number in its name: "Bass" gives "Bass 2", "Take 12b" gives
/// "Take 13b".
juce::File versionize_file(const juce::File& file);

/// The name without the characters that file names cannot hold, at most 40 long and trimmed; `fallback` when nothing
/// is left.
juce::String make_legal_name(const juce::String& name, const juce::String& fallback);

/// Each with its dot.
juce::StringArray audio_file_extensions();

/// Judged by the extension alone.
bool is_audio_file(const juce::String& path);

/// Ignores letter case.
bool has_one_of_extensions(const juce::String& path, const juce::StringArray& extensions);

} // namespace zent
