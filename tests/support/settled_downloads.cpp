/*
 * Walks the downloads folder once: it backdates the fresh entries at the top, notes how lately
 * anything below them changed, and then sleeps for what is left of the settling time. An error
 * during the walk ends it, and the wait then counts what was seen until there.
 */
#include "support/settled_downloads.h"

#include "patches/packs/import_options.h"
#include "platform/file_status.h"
#include "storage/locations.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace zent {

void settle_downloads() {
    namespace fs = std::filesystem;
    const auto then = juce::Time::getCurrentTime() - juce::RelativeTime::minutes(1);
    // A little more than the settling time, which the system's clock may count from a moment later than the stamp.
    const double wait_seconds = PackLimits{}.settle_seconds + 0.1;
    // Starting from the full wait means no sleep if no nested entry changed lately. With a
    // settling time of 2 s and the newest change 0.5 s ago, the sleep is 2.1 - 0.5 = 1.6 s.
    double since_change = wait_seconds;
    const auto utf8 = downloads_dir().getFullPathName().toStdString();
    std::error_code error;
    for (fs::recursive_directory_iterator entries(fs::path(std::u8string(utf8.begin(), utf8.end())), error), end;
         !error && entries != end; entries.increment(error)) {
        const auto path = entries->path().u8string();
        const juce::File entry(
            juce::String::fromUTF8(reinterpret_cast<const char*>(path.c_str()), static_cast<int>(path.size())));
        if (entries.depth() == 0) {
            if (!entries->is_symlink(error) && entry.getLastModificationTime() > then)
                set_modification_time(entry, then);
        } else if (const auto stamp = file_stamp(entry)) {
            since_change = std::min(since_change, seconds_since(stamp->changed));
        }
    }
    if (since_change < wait_seconds)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait_seconds - since_change));
}

} // namespace zent
