#include "platform/shell.h"

namespace zent {

bool open_file(const juce::File& file) {
    return file.startAsProcess();
}

// The explorer gives no answer.
bool reveal_file(const juce::File& file) {
    file.revealToUser();
    return file.exists();
}

bool move_to_trash(const juce::File& file) {
    // JUCE counts a file that is not there as trashed.
    return file.existsAsFile() && file.moveToTrash();
}

} // namespace zent
