#pragma once

#include "core/log.h"
#include "patches/packs/file_moves.h"
#include "platform/file_status.h"

#include <juce_core/juce_core.h>

#include <functional>

// What an import of downloads is given: the limits on what a download may take, and the calls by which it reaches the
// world around it (free space, the user, deleting a download). The product keeps the defaults; tests change them. The
// defaults for free space and deleting are the file helpers of file_moves.h.

namespace zent {

class ContentFolders;

/// How much a download may write.
struct PackLimits {
    juce::int64 max_bytes = juce::int64{4} << 30;
    /// What each disk that a download is written to keeps free whatever the download holds: this share of the disk's
    /// size, so that a small disk takes what fits, and at most `kept_free_bytes`.
    double kept_free_share = 0.05;
    juce::int64 kept_free_bytes = juce::int64{1} << 30;
    /// How long nothing in a download must have changed before it counts as finished, and is taken.
    double settle_seconds = 10.0;
};

/// Deletes an installed download; tests make it fail, as it does for a file that another program holds open on some
/// systems.
using DeleteDownload = std::function<bool(const juce::File&)>;

/// The calls that an import makes out of itself.
struct ImportHooks {
    std::function<juce::int64(const juce::File&)> free_bytes = free_bytes_on_disk;
    std::function<juce::int64(const juce::File&)> total_bytes = total_bytes_on_disk;
    DeleteDownload delete_download = delete_download_entry;
    /// Tells the user, when an editor shows it, what the log says of an install that failed or was finished late.
    std::function<void(const juce::String&)> tell_user;
    /// The seconds from a time of a file's status to now; tests let time pass.
    std::function<double(juce::int64)> seconds_since = zent::seconds_since;
    /// Called after each step of an install that changes what lies on disk. Tests end the process there.
    std::function<void()> on_step;

    void step() const {
        if (on_step)
            on_step();
    }
    void tell(const juce::String& text) const {
        if (tell_user)
            tell_user(text);
    }
};

/// What every part of one import works with.
struct ImportContext {
    ContentFolders& folders;
    const Logging& log;
    const PackLimits& limits;
    const ImportHooks& hooks;
};

} // namespace zent
