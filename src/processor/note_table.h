#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <span>

namespace zent {

/// The notes that are held or sustained, for display. The audio thread publishes and the message thread reads, and
/// neither ever waits: of three pages, each side owns one, and they swap theirs for the spare.
class NoteTable {
public:
    static constexpr int MAX_NOTES = 128;

    /// Copies the instrument's notes; of more than fit, the newest. Audio thread.
    void publish(const juce::MPEInstrument& instrument);

    /// The notes as last published, oldest first. The view is valid until the next call. Message thread.
    std::span<const juce::MPENote> read();

private:
    struct Page {
        std::array<juce::MPENote, MAX_NOTES> notes;
        std::size_t size = 0;
    };

    /// Set in `spare` while that page is newer than the reader's.
    static constexpr unsigned FRESH = 4;

    std::array<Page, 3> pages;
    unsigned writing = 0;
    unsigned reading = 1;
    std::atomic<unsigned> spare{2};
};

} // namespace zent
