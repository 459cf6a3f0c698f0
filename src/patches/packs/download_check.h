#pragma once

#include "patches/packs/download_listing.h"
#include "patches/packs/import_options.h"
#include "patches/packs/pack_plan.h"

#include <optional>

// The checks that a download passes before a byte of it is staged: whether it fits, whether it can be set aside under
// the name that no importer takes, and whether each of its packs can be built whole where it goes. Message thread.

namespace zent {

/// Why a download cannot go in whole.
struct Refusal {
    juce::String reason;
    bool is_for_good = false; ///< It lies in the download alone, and not in what is installed or free.
    /// Where the cause lies when it is a place that keeps the download out, such as a folder that cannot be written:
    /// the refusal holds until the download or that place changes.
    juce::File place{};
};

/// The download's listing when it is finished: nothing in it changed for the settling time, and no browser's file of it
/// in the making lies beside it. Else nothing, with a line in the log; a later start takes it.
std::optional<DownloadListing> finished_listing(const Download& download, const ImportContext& context);

/// The space on the disk of a place, which need not exist yet.
struct DiskSpace {
    juce::int64 free_bytes;
    juce::int64 kept_free_bytes; ///< A share of the disk's size, so that a small disk takes what fits; at most a limit.
};
DiskSpace space_on_disk(const juce::File& place, const ImportContext& context);

/// Whether `num_bytes` fit into these packs; the log says why not. The staging folder lies beside the packs folder, and
/// a registered pack may lie on a disk of its own.
std::optional<Refusal> why_too_large(const Download& download, juce::int64 num_bytes,
                                     const juce::Array<juce::File>& pack_folders, const ImportContext& context);

/// Why the download cannot take the name under which it is set aside once its packs are built: a name too long for the
/// system, or a downloads folder that this program may not write.
std::optional<Refusal> why_not_set_aside(const Download& download);

/// Why two of the items would be one entry where the pack lies, as when a disk that does not tell capitals from small
/// letters takes "Bass" and "bass" for one name; nothing when none would. The items' paths are below `pack_folder`.
std::optional<Refusal> why_names_meet(const std::vector<PackItem>& items, const juce::File& pack_folder,
                                      bool is_case_ignored);

/// Why the items cannot all be placed in the pack as it is, built first in `build`; nothing when they can. Each item's
/// `staged` need only be named, or be empty for a folder. A file of the pack that this program may not read could not
/// be carried over into the new pack.
std::optional<Refusal> why_unplaceable(const std::vector<PackItem>& items, const juce::File& pack_folder,
                                       const juce::File& build);

} // namespace zent
