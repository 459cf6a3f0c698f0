#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// What the next start needs to know to finish or undo an install, kept in the staging folder. Before the journal is
// committed, the old packs stay and the download goes back under its own name; after, the new ones go in.

namespace zent {

/// The journal's file in a staging folder.
constexpr const char* JOURNAL_NAME = "journal";

struct InstallJournal {
    enum class State { BUILDING, COMMITTED, UNDOING };

    /// One pack. Its place, where it is built, and where its old content goes while the new one takes its place.
    struct Pack {
        juce::File target;
        juce::File build;
        juce::File old;
        bool existed = false;
        bool registers = false;
        juce::String installed_line;
    };

    juce::File file;
    State state = State::BUILDING;
    juce::String kind;
    juce::File download;
    juce::File aside; ///< Empty until the download is about to be renamed.
    std::vector<Pack> packs;

    /// Through the whole-file writer, so that a kill leaves the old journal or the new one.
    [[nodiscard]] bool write() const;

    /// Nothing when the file cannot be read or parsed, or names no download or a pack without a place.
    static std::optional<InstallJournal> read(const juce::File& file);
};

} // namespace zent
