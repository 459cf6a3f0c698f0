/*
 * Deletes temporary files that earlier writes left behind. Both entry points search a single
 * folder, not its sub-folders, and differ in the test that recognises a temporary by its name; the
 * shared removal adds the checks for kind and age and returns what was deleted.
 */
#include "storage/leftover_files.h"

#include "storage/file_listing.h"
#include "storage/whole_file.h"

namespace zent {
namespace {

bool is_old(const juce::File& file, juce::RelativeTime min_age) {
    // The age keeps a temporary that is still being written from being deleted, provided that
    // `min_age` is longer than a write takes. A modification time in the future gives a negative
    // age.
    return juce::Time::getCurrentTime() - file.getLastModificationTime() >= min_age;
}

/// A link is left alone: no write makes one.
juce::Array<juce::File> remove_old(const juce::Array<juce::File>& folders, juce::RelativeTime min_age,
                                   const std::function<bool(const juce::File&)>& matches) {
    juce::StringArray paths;
    for (const auto& folder : folders)
        paths.add(folder.getFullPathName());

    juce::Array<juce::File> removed;
    const auto candidates = list_folder_entries(paths, [&](const juce::File& entry) {
        return !entry.isSymbolicLink() && entry.existsAsFile() && matches(entry);
    });
    // A file that cannot be deleted is left out of the result, and the others are still tried.
    for (const auto& file : candidates)
        if (is_old(file, min_age) && file.deleteFile())
            removed.add(file);
    return removed;
}

/// JUCE names them after the target, with a random number in hexadecimal and, when that name was taken, a count.
bool is_property_temporary_of(const juce::File& file, const juce::File& properties_file) {
    const auto stem = properties_file.getFileNameWithoutExtension() + "_temp";
    const auto name = file.getFileName();
    if (!name.startsWith(stem) || file.getFileExtension() != properties_file.getFileExtension())
        return false;

    // For "favs.txt", "favs_temp3fa_2.txt" leaves "3fa_2" and is accepted. "favs_template.txt"
    // leaves "late" and is kept, as is "favs_temp.txt", which leaves nothing.
    const auto middle = file.getFileNameWithoutExtension().substring(stem.length());
    return middle.isNotEmpty() && middle.containsOnly("0123456789abcdef_");
}

} // namespace

juce::Array<juce::File> remove_leftover_temporaries(const juce::File& folder, juce::RelativeTime min_age) {
    return remove_old({folder}, min_age, is_write_temporary);
}

juce::Array<juce::File> remove_leftover_property_temporaries(const juce::File& properties_file,
                                                             juce::RelativeTime min_age) {
    return remove_old({properties_file.getParentDirectory()}, min_age,
                      [&](const juce::File& file) { return is_property_temporary_of(file, properties_file); });
}

} // namespace zent
