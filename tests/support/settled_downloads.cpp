#include "support/settled_downloads.h"

#include "storage/locations.h"

#include <filesystem>

namespace zent {

void settle_downloads() {
    namespace fs = std::filesystem;
    const auto then = juce::Time::getCurrentTime() - juce::RelativeTime::minutes(1);
    const auto utf8 = downloads_dir().getFullPathName().toStdString();
    std::error_code error;
    for (fs::recursive_directory_iterator entries(fs::path(std::u8string(utf8.begin(), utf8.end())), error), end;
         !error && entries != end; entries.increment(error)) {
        const auto path = entries->path().u8string();
        const juce::File entry(
            juce::String::fromUTF8(reinterpret_cast<const char*>(path.c_str()), static_cast<int>(path.size())));
        if (!entries->is_symlink(error) && entry.getLastModificationTime() > then)
            set_modification_time(entry, then);
    }
}

} // namespace zent
