/*
 * Makes the labels, search keys and one-character tags by which the patch browser shows and finds
 * folders and patches.
 */
#include "patches/patch_entry.h"

namespace zent {

juce::String make_search_key(const juce::File& file) {
    // Capitals come first, since the kept set has no small letters: "Deep_Bass (1).x" becomes
    // "DEEPBASS 1".
    return file.getFileNameWithoutExtension().toUpperCase().retainCharacters(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.+-");
}

PatchFolder::PatchFolder(juce::String folder, juce::String label)
    : folder(std::move(folder)), label(std::move(label)), kind(Kind::user) {}

PatchFolder::PatchFolder(const juce::File& pack_folder)
    : folder(pack_folder.getFullPathName()), label(make_search_key(pack_folder)), kind(Kind::pack) {}

PatchFolder PatchFolder::factory(const juce::File& folder) {
    PatchFolder factory(folder.getFullPathName(), "FACTORY");
    factory.kind = Kind::factory;
    return factory;
}

juce::String PatchFolder::tag() const {
    if (kind == Kind::factory)
        return "F";
    if (kind == Kind::user)
        return "U";
    // A pack's label is empty when its folder name holds none of the kept characters.
    return label.isEmpty() ? "-" : label.substring(0, 1);
}

// `this->file` is the member, already set; the parameter of the same name has been moved from by
// then.
PatchEntry::PatchEntry(juce::File file, PatchFolder folder, bool favourite)
    : file(std::move(file)), folder(std::move(folder)), key(make_search_key(this->file)), favourite(favourite) {}

bool PatchEntry::matches(const juce::String& text) const {
    return text.isEmpty() || key.contains(text);
}

} // namespace zent
