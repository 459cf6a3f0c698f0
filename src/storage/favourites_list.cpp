#include "storage/favourites_list.h"

#include "core/log.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "storage/whole_file.h"
#include "vocabulary/settings_keys.h"

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

FavouritesList::FavouritesList() : FavouritesList(favourites_file()) {}

FavouritesList::FavouritesList(juce::File file) : storage_file(std::move(file)) {
    load();
}

void FavouritesList::load() {
    entries.clearQuick();
    const auto values = read_properties_file(storage_file, false);
    if (!values)
        return;

    for (const auto& line : juce::StringArray::fromLines((*values)[FAVS]))
        if (entries.size() < MAX_ENTRIES)
            entries.add(juce::File::isAbsolutePath(line) ? juce::File(line) : juce::File());
}

void FavouritesList::save() const {
    juce::StringArray lines;
    for (const auto& entry : entries)
        lines.add(entry.getFullPathName());

    // The other keys of the file stay, unless it is not safe to read. The file is written in the form that JUCE writes
    // and reads, but wholly or not at all: JUCE's own writer takes a write that a full disk cut short for complete.
    auto values = read_properties_file(storage_file, false).value_or(juce::StringPairArray(false));
    values.set(FAVS, lines.joinIntoString("\n"));

    if (storage_file.getParentDirectory().createDirectory().failed() ||
        write_text_file(storage_file, properties_file_text(values)).failed())
        LogFile::static_error("Can't write the favourites to " + storage_file.getFullPathName());
}

void FavouritesList::set_favourite(const juce::File& file, bool is_favourite) {
    load();
    entries.removeAllInstancesOf(file);
    if (is_favourite)
        entries.insert(0, file);
    entries.removeRange(MAX_ENTRIES, 1);
    save();
    _on_favourite_change.emit(file, is_favourite);
}

void FavouritesList::add(const juce::File& file) {
    set_favourite(file, true);
}

void FavouritesList::remove(const juce::File& file) {
    set_favourite(file, false);
}

bool FavouritesList::contains(const juce::File& file) const {
    return file != juce::File() && entries.contains(file);
}

} // namespace zent
