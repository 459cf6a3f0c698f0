/*
 * Passes snapshots of the playing notes between two threads by trading page indices through one
 * atomic.
 */
#include "processor/note_table.h"

#include <algorithm>

namespace zent {

void NoteTable::publish(const juce::MPEInstrument& instrument) {
    auto& page = pages[writing];
    page.size = 0;

    const int num_notes = instrument.getNumPlayingNotes();
    for (int i = std::max(0, num_notes - MAX_NOTES); i < num_notes; ++i)
        page.notes[page.size++] = instrument.getNote(i);

    // At first this stores 0 | 4 = 4 and takes page 2 for the next write. The mask drops the flag
    // of a page that was never read.
    writing = spare.exchange(writing | FRESH) & ~FRESH;
}

std::span<const juce::MPENote> NoteTable::read() {
    if (spare.load() & FRESH)
        reading = spare.exchange(reading) & ~FRESH;

    const auto& page = pages[reading];
    return {page.notes.data(), page.size};
}

} // namespace zent
