#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

// What the next start needs to know to finish or undo an install, kept in the staging folder. Before the journal is
// committed, the old packs stay and the download goes back under its own name; after, the new ones go in.

namespace zent {

/// The journal's file in a staging folder.
constexpr const char* JOURNAL_NAME = "journal";

/// A file beside the journal that names the download and the name it is set aside under, written before the download is
/// renamed: should the journal be damaged, the download can still be found and put back.
constexpr const char* DOWNLOAD_NOTE_NAME = "download";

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
        /// What the download puts into the pack, each path below it, a folder's with a slash at its end; checked in the
        /// pack once it is in. Nothing in the journals of older versions, which named none.
        std::optional<juce::StringArray> planned{};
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

/// Writes the journal's download and its name aside to `DOWNLOAD_NOTE_NAME` beside the journal.
[[nodiscard]] bool write_download_note(const InstallJournal& journal);

/// The download and its name aside, as the note in this staging folder names them; empty files when it names none.
std::pair<juce::File, juce::File> read_download_note(const juce::File& staging_folder);

} // namespace zent
