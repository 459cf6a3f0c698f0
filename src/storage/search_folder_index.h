#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace zent {

/// Finds a file by the identifier of 32 hexadecimal digits that ends its name, directly inside a list of folders.
/// It does not lock: one thread at a time.
class SearchFolderIndex {
public:
    /// The extension may come with or without its dot, in any letter case.
    explicit SearchFolderIndex(const juce::String& extension);

    /// Lists a folder once. The next `find` scans again, also when it was listed already.
    void add_folder(const juce::String& path);
    bool has_folder(const juce::String& path) const;
    const juce::StringArray& get_folders() const { return folders; }

    /// Keeps the result of the last scan.
    void clear_folders();

    /// The identifier in lower case; empty for a file that has none, or another extension.
    juce::String key_of_file(const juce::File& file) const;

    void rescan();

    /// The path that the last scan found first for the key, or an empty text. Never touches the disk.
    juce::String lookup(const juce::String& key) const;

    /// As `lookup`, but scans again when folders were added, the key is unknown or its file is gone.
    juce::String find(const juce::String& key);

private:
    juce::String extension;
    std::map<juce::String, juce::String> cache;
    bool changed = false;
    juce::StringArray folders;
};

} // namespace zent
