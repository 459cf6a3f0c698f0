/*
 * Walks a download on disk into a sorted list of stamped entries, then compares two such lists or
 * takes the latest change from one. A listing is whole or absent: one entry without a stamp, or an
 * error during the walk, discards it all. The comparison relies on the sorted order that
 * list_download leaves.
 */
#include "patches/packs/download_listing.h"

#include "patches/packs/file_moves.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace zent {
namespace {

namespace fs = std::filesystem;

bool is_same_entry(const DownloadListing::Entry& a, const DownloadListing::Entry& b) {
    return a.path == b.path && a.stamp.num_bytes == b.stamp.num_bytes && a.stamp.modified == b.stamp.modified &&
           a.stamp.id == b.stamp.id;
}

} // namespace

bool DownloadListing::is_same_as(const DownloadListing& other) const {
    // Compares position by position, so lists of different lengths are unequal.
    return std::ranges::equal(entries, other.entries, is_same_entry);
}

double DownloadListing::seconds_since_change(const std::function<double(juce::int64)>& seconds_since) const {
    // The smallest value wins: entries 300, 12 and 40 seconds old give 12. An empty list would
    // keep this maximum and so count as long settled.
    double seconds = std::numeric_limits<double>::max();
    for (const auto& entry : entries) {
        const auto& stamp = entry.stamp;
        seconds = std::min(
            seconds, seconds_since(entry.path.isEmpty() ? std::min(stamp.modified, stamp.changed) : stamp.changed));
    }
    return seconds;
}

std::optional<DownloadListing> list_download(const juce::File& download) {
    DownloadListing listing;
    const auto add = [&](const juce::String& path, const juce::File& file) {
        const auto stamp = file_stamp(file);
        if (stamp)
            listing.entries.push_back({path, *stamp});
        return stamp.has_value();
    };
    if (!add({}, download))
        return std::nullopt;
    // isDirectory follows a link, so without the second test a linked folder would be walked as
    // the download's own content.
    if (!download.isDirectory() || download.isSymbolicLink())
        return listing;

    const auto root = to_path(download);
    std::error_code error;
    for (fs::recursive_directory_iterator entries(root, error), end; !error && entries != end;
         entries.increment(error)) {
        const auto relative = entries->path().lexically_relative(root).u8string();
        const auto path =
            juce::String::fromUTF8(reinterpret_cast<const char*>(relative.c_str()), static_cast<int>(relative.size()));
        if (!add(path, to_file(entries->path())))
            return std::nullopt;
    }
    // An error also ends the loop, and a partial list would otherwise pass for a whole one.
    if (error)
        return std::nullopt;
    std::ranges::sort(listing.entries, {}, &DownloadListing::Entry::path);
    return listing;
}

std::optional<juce::int64> latest_modification(const juce::File& download) {
    const auto listing = list_download(download);
    if (!listing)
        return std::nullopt;
    // The maximum needs at least one entry, which list_download ensures by adding the download
    // itself first.
    return std::ranges::max(listing->entries, {}, [](const auto& entry) { return entry.stamp.modified; })
        .stamp.modified;
}

} // namespace zent
