#include "platform/shell.h"

namespace zent {

bool open_file(const juce::File& file) {
    return file.startAsProcess();
}

void reveal_file(const juce::File& file) {
    file.revealToUser();
}

bool move_to_trash(const juce::File& file) {
    // JUCE counts a file that is not there as trashed.
    return file.existsAsFile() && file.moveToTrash();
}

} // namespace zent
