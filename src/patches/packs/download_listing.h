#pragma once

#include "platform/file_status.h"

#include <juce_core/juce_core.h>

#include <functional>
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

    /// The seconds since the latest change to any entry, by `seconds_since` (see file_status.h). An entry in a folder
    /// counts at its time of status change, the time it last changed on this disk, which no program can set: a copy or
    /// an extractor gives each file it has finished its original time of modification while it may still be writing
    /// the next one. The download itself counts at the earlier of its two times: renaming it, as a browser does once it
    /// is written and an undone install does to put it back, changes its status and nothing of what it holds, and a
    /// time to come, as a clock elsewhere may give it, then counts as its change of status.
    double seconds_since_change(const std::function<double(juce::int64)>& seconds_since) const;
};

class RefusedDownloads;

/// A download found in the downloads folder and not yet read. `take` reads it and installs what it can, noting what is
/// refused; the import lock is held.
struct FoundDownload {
    juce::File file;
    std::function<void(RefusedDownloads&)> take;
};

/// The latest time of modification of the download or of anything in it, as the system gives it: of two downloads of
/// one pack, the one with the later time is the newer. Nothing when it cannot be listed.
std::optional<juce::int64> latest_modification(const juce::File& download);

/// The download, and for a folder everything in it at any depth, without following links. Nothing when the download or
/// one of its entries cannot be asked, as when it is removed while it is listed.
std::optional<DownloadListing> list_download(const juce::File& download);

} // namespace zent
