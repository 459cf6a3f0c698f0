#pragma once

#include "platform/file_status.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// Whether a download is finished: a program may still be writing it, a browser its archive, a copy or an extractor its
// folder, and what is taken meanwhile would miss what comes after. A download counts as finished when nothing in it
// changed for a settling time, and it is taken only when it did not change while it was installed. Message thread.

namespace zent {

/// What a download holds, as the system lists it: each entry's path below it, with its size, times and file id.
struct DownloadListing {
    struct Entry {
        juce::String path; ///< Empty for the download itself.
        FileStamp stamp;

        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries; ///< Sorted by path.

    /// Whether the names, sizes, times of modification and file ids are the same, which renaming the download leaves
    /// as they are; its time of status change goes with the rename.
    bool is_same_as(const DownloadListing& other) const;

    /// The seconds since the latest change to any entry. An entry's change counts at the earlier of its time of
    /// modification and its time of status change: a copy or an extractor that gives a finished file its original
    /// time has finished it, and a time to come, as a clock elsewhere may give it, counts as the entry's last change of
    /// status.
    double seconds_since_change() const;
};

/// The download, and for a folder everything in it at any depth, without following links. Nothing when the download or
/// one of its entries cannot be asked, as when it is removed while it is listed.
std::optional<DownloadListing> list_download(const juce::File& download);

} // namespace zent
