#include "patches/packs/refused_downloads.h"

#include "storage/locations.h"
#include "storage/whole_file.h"

#include <array>

namespace zent {
namespace {

/// Far more than the lines of all downloads that a user would keep; a larger file is not read.
constexpr juce::int64 MAX_FILE_BYTES = 1 << 20;

constexpr juce::juce_wchar SEPARATOR = '\t';
constexpr std::size_t NUM_NUMBERS = 4; ///< Those of a `FileStamp`, in its order.

bool is_storable(const juce::String& name) {
    return name.isNotEmpty() && !name.containsAnyOf("\r\n");
}

} // namespace

RefusedDownloads::RefusedDownloads(const Logging& log) : log(log) {
    const auto file = refused_downloads_file();
    if (!is_regular_file(file) || file.getSize() > MAX_FILE_BYTES)
        return;

    for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString())) {
        // The name comes last, since it may hold the separator.
        std::array<juce::int64, NUM_NUMBERS> numbers{};
        int start = 0;
        bool is_damaged = false;
        for (auto& number : numbers) {
            const int end = line.indexOfChar(start, SEPARATOR);
            const auto text = line.substring(start, end);
            is_damaged |= end < 0 || text.isEmpty() || !text.containsOnly("-0123456789");
            number = text.getLargeIntValue();
            start = end + 1;
        }
        // A damaged line is passed over: at worst its download is read once more.
        if (const auto name = line.substring(start); !is_damaged && is_storable(name))
            refused[name] = {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
}

bool RefusedDownloads::is_still_refused(const juce::File& download) const {
    const auto found = refused.find(download.getFileName());
    if (found == refused.end() || found->second != file_stamp(download))
        return false;
    log.error("Did not read " + download.getFullPathName() +
              " again, which stays in the downloads folder - it was refused at an earlier start, and has not changed "
              "since");
    return true;
}

void RefusedDownloads::note(const juce::File& download, bool is_refused_for_good) {
    const auto name = download.getFileName();
    const auto stamp = file_stamp(download);
    if (is_refused_for_good && stamp && is_storable(name)) {
        if (const auto found = refused.find(name); found == refused.end() || found->second != *stamp) {
            refused[name] = *stamp;
            is_changed = true;
        }
    } else {
        is_changed |= refused.erase(name) > 0;
    }
}

void RefusedDownloads::save() {
    is_changed |= std::erase_if(refused, [](const auto& entry) {
                      return !downloads_dir().getChildFile(entry.first).exists();
                  }) > 0;
    if (!is_changed)
        return;

    const auto file = refused_downloads_file();
    juce::String text;
    for (const auto& [name, stamp] : refused) {
        for (const auto number : {stamp.num_bytes, stamp.modified, stamp.changed, stamp.id})
            text << juce::String(number) << SEPARATOR;
        text << name << "\n";
    }

    const auto written = refused.empty() ? (file.deleteFile() ? juce::Result::ok() : juce::Result::fail("not deleted"))
                         : file.getParentDirectory().createDirectory().failed() ? juce::Result::fail("no folder")
                                                                                : write_text_file(file, text);
    if (written.failed())
        log.error("Could not write " + file.getFullPathName() + " - " + written.getErrorMessage() +
                  ", and so the next start reads the refused downloads again");
    else
        is_changed = false;
}

} // namespace zent
