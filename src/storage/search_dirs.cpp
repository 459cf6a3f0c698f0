/*
 * Changes the three arrays in step, so that one index describes the same folder in each, and moves
 * the save index along when entries shift.
 */
#include "storage/search_dirs.h"

#include "storage/file_names.h"

namespace zent {

void SearchDirs::add(const juce::String& path, bool is_removable, bool is_savable, bool make_save_dir) {
    if (contains_path(dirs, path))
        return;

    dirs.add(path);
    removable.add(is_removable);
    savable.add(is_savable);
    if (make_save_dir && is_savable)
        save_index = size() - 1;
}

void SearchDirs::remove(int index) {
    if (index < 0 || index >= size())
        return;

    dirs.remove(index);
    removable.remove(index);
    savable.remove(index);
    // Removing entry 1 while entry 3 is the save folder makes it entry 2. With no savable folder
    // left, the index stays and `is_valid` gives false.
    if (index < save_index)
        --save_index;
    else if (index == save_index && savable.contains(true))
        save_index = savable.indexOf(true);
}

void SearchDirs::set_save_index(int index) {
    if (index >= 0 && index < size())
        save_index = index;
}

bool SearchDirs::is_valid() const {
    // An index outside the array reads false.
    return removable.size() == size() && savable.size() == size() && savable[save_index];
}

} // namespace zent
