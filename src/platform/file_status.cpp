/*
 * Compares the disks of two paths, each taken at its nearest existing ancestor.
 */
#include "platform/file_status.h"

namespace zent {
namespace {

juce::File nearest_existing(juce::File file) {
    // A root is its own parent, which ends the climb.
    while (!file.exists() && file != file.getParentDirectory())
        file = file.getParentDirectory();
    return file;
}

} // namespace

bool on_same_disk(const juce::File& a, const juce::File& b) {
    const auto disk_a = disk_of(nearest_existing(a));
    const auto disk_b = disk_of(nearest_existing(b));
    return !disk_a || !disk_b || *disk_a == *disk_b;
}

} // namespace zent
