/*
 * Remembers refused downloads between starts, in a text file with one line of four numbers and a
 * name per download, and a second line when a place kept it out. The constructor fills the map
 * from that file, `is_still_refused` compares an entry with what is on disk now, and `note` sets
 * or drops an entry after an import. Both work in memory only, so nothing lasts until `save` runs,
 * which `take_downloads` calls once after its last download.
 */
#include "patches/packs/refused_downloads.h"

#include "core/file_input.h"
#include "patches/packs/import_texts.h"
#include "storage/locations.h"
#include "storage/whole_file.h"

#include <array>

namespace zent {
namespace {

/// Far more than the lines of all downloads that a user would keep; a larger file is not read.
constexpr juce::int64 MAX_FILE_BYTES = 1 << 20;

constexpr juce::juce_wchar SEPARATOR = '\t';
constexpr std::size_t NUM_NUMBERS = 4; ///< Those of a `FileStamp` or a `PlaceStamp`, in its order.

/// Begins the line after a download's own that names the place that kept it out. Versions that do not know it pass it
/// over as a damaged line, and keep the download refused until it changes.
constexpr const char* PLACE_MARK = "\tplace\t";

using Numbers = std::array<juce::int64, NUM_NUMBERS>;

// A line break in a name would split its record in two when the file is read back, so such a name
// is never written.
bool is_storable(const juce::String& name) {
    return name.isNotEmpty() && !name.containsAnyOf("\r\n");
}

/// The numbers at the line's start, each with a separator behind it, and what follows them.
std::optional<std::pair<Numbers, juce::String>> read_numbers(const juce::String& line) {
    // With tabs as separators, "12, -3, 4, 5, A, B.zip" gives the numbers 12, -3, 4 and 5 and the
    // rest "A, B.zip" with its tab kept. A line that begins with a tab fails at once on its empty
    // first field.
    Numbers numbers{};
    int start = 0;
    for (auto& number : numbers) {
        const int end = line.indexOfChar(start, SEPARATOR);
        const auto text = line.substring(start, end);
        if (end < 0 || text.isEmpty() || !text.containsOnly("-0123456789"))
            return std::nullopt;
        number = text.getLargeIntValue();
        start = end + 1;
    }
    return std::pair{numbers, line.substring(start)};
}

juce::String write_numbers(const Numbers& numbers) {
    juce::String text;
    for (const auto number : numbers)
        text << juce::String(number) << SEPARATOR;
    return text;
}

// Forward slashes on every system, so that the key is one form for the map, the file and the
// `getChildFile` call in `save`.
juce::String key_of(const juce::File& download) {
    return download.getRelativePathFrom(downloads_dir()).replaceCharacter('\\', '/');
}

} // namespace

RefusedDownloads::RefusedDownloads(const Logging& log) : log(log) {
    const auto file = refused_downloads_file();
    const auto text = read_file_text(file, MAX_FILE_BYTES);
    if (!text)
        return;

    // The entry that a place line may still complete. It points into a `std::map`, whose nodes
    // stay where they are as others are added. Every line resets it, so a place behind a damaged
    // line, or a second place in a row, is dropped and not given to the wrong download.
    Refused* last = nullptr;
    for (const auto& line : juce::StringArray::fromLines(*text)) {
        // A damaged line is passed over: at worst its download is read once more.
        if (line.startsWith(PLACE_MARK)) {
            const auto read = read_numbers(line.substring(juce::String(PLACE_MARK).length()));
            // The path must be absolute, since `juce::File` cannot be made from a relative one.
            if (last != nullptr && read && juce::File::isAbsolutePath(read->second)) {
                const auto& [n, path] = *read;
                last->place = Place{juce::File(path), {n[0], n[1], n[2], n[3]}};
            }
            last = nullptr;
            continue;
        }
        // The name comes last, since it may hold the separator.
        last = nullptr;
        if (const auto read = read_numbers(line); read && is_storable(read->second)) {
            const auto& [n, name] = *read;
            // If a name occurs twice, the later line replaces the whole entry, its place included.
            last = &(refused[name] = {{n[0], n[1], n[2], n[3]}, std::nullopt});
        }
    }
}

// An entry that no longer matches stays in the map; the `note` after the new import replaces or
// erases it.
bool RefusedDownloads::is_still_refused(const juce::File& download) {
    const auto found = refused.find(key_of(download));
    // A download whose stamp cannot be taken compares as unequal, and so counts as changed. The
    // same holds for the place below.
    if (found == refused.end() || found->second.stamp != file_stamp(download))
        return false;
    const auto& place = found->second.place;
    if (place && place->stamp != place_stamp(place->file))
        return false;
    // With five still refused downloads, the first three are logged by name, the fourth is kept as
    // the example for the summary, and the fifth is only counted; `save` then reports two more.
    if (++num_still_refused <= MAX_NAMED)
        log.error(texts::still_refused(download, place ? &place->file : nullptr));
    else if (num_still_refused == MAX_NAMED + 1)
        first_unnamed = download;
    return true;
}

void RefusedDownloads::note(const juce::File& download, bool is_refused_for_good, const juce::File& place) {
    const auto name = key_of(download);
    const auto stamp = file_stamp(download);
    const auto kept_out = place == juce::File() ? std::nullopt : place_stamp(place);
    // Without a reason that can be checked again later, the entry is dropped: a place that yields
    // no stamp counts as none, and a download without a stamp could never be recognised.
    if ((is_refused_for_good || kept_out) && stamp && is_storable(name) &&
        (!kept_out || is_storable(place.getFullPathName()))) {
        // A refusal for the content outweighs the place, which is then left out, so that a change
        // there does not bring the download back in.
        Refused entry{*stamp, kept_out && !is_refused_for_good ? std::optional(Place{place, *kept_out}) : std::nullopt};
        const auto found = refused.find(name);
        // An equal entry leaves `is_changed` alone, which spares rewriting the file.
        const bool is_same = found != refused.end() && found->second.stamp == entry.stamp &&
                             found->second.place.has_value() == entry.place.has_value() &&
                             (!entry.place || (found->second.place->file == entry.place->file &&
                                               found->second.place->stamp == entry.place->stamp));
        if (!is_same) {
            refused[name] = std::move(entry);
            is_changed = true;
        }
    } else {
        is_changed |= refused.erase(name) > 0;
    }
}

void RefusedDownloads::save() {
    if (num_still_refused > MAX_NAMED) {
        log.error(texts::more_still_refused(num_still_refused - MAX_NAMED, first_unnamed));
        // Set back so that another `save` does not report the same downloads again.
        num_still_refused = MAX_NAMED;
    }
    // `|=` does not short-circuit, so the entries of deleted downloads are erased even when a
    // change is already noted.
    is_changed |= std::erase_if(refused, [](const auto& entry) {
                      return !downloads_dir().getChildFile(entry.first).exists();
                  }) > 0;
    if (!is_changed)
        return;

    const auto file = refused_downloads_file();
    juce::String text;
    for (const auto& [name, entry] : refused) {
        const auto& stamp = entry.stamp;
        // The order of the numbers must match the one in which the constructor fills the stamps,
        // and the place line must follow its download's line directly.
        text << write_numbers({stamp.num_bytes, stamp.modified, stamp.changed, stamp.id}) << name << "\n";
        if (const auto& place = entry.place) {
            const auto& kept = place->stamp;
            text << PLACE_MARK << write_numbers({kept.disk, kept.id, kept.owner_and_mode, kept.access})
                 << place->file.getFullPathName() << "\n";
        }
    }

    // With nothing left to remember the file is deleted; `deleteFile` also succeeds when there was
    // none.
    const auto written = refused.empty() ? (file.deleteFile() ? juce::Result::ok() : juce::Result::fail("not deleted"))
                         : file.getParentDirectory().createDirectory().failed() ? juce::Result::fail("no folder")
                                                                                : write_text_file(file, text);
    // After a failure `is_changed` stays set, so that the next `save` tries again.
    if (written.failed())
        log.error(texts::refusals_not_written(file, written.getErrorMessage()));
    else
        is_changed = false;
}

} // namespace zent
