/*
 * Keeps the entries bounded by cutting the tail after each load or insertion; the front, where
 * `add` inserts, survives.
 */
#include "storage/mru_list.h"

#include <algorithm>

namespace zent {
namespace {

void drop_oldest(MruList& list) {
    // With a maximum of 3 and 5 entries, indices 3 and 4 go; a shorter list loses nothing.
    list.entries.removeRange(std::max(list.maximum, 1), list.entries.size());
}

} // namespace

void MruList::set_lines(const juce::String& text) {
    entries = juce::StringArray::fromLines(text);
    drop_oldest(*this);
}

void MruList::add(const juce::String& text) {
    // The argument may be one of the entries.
    const juce::String newest = text;
    entries.removeString(newest);
    entries.insert(0, newest);
    drop_oldest(*this);
}

juce::String MruList::to_lines() const {
    return entries.joinIntoString("\n");
}

} // namespace zent
