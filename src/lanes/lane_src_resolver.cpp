/*
 * Keeps lane sources in files that are found by the source's identifier, and turns a source
 * without samples back into a complete one. An identifier goes through two folder indexes to a
 * path; the file read from there must carry the same identifier to be accepted. Storing writes
 * only when no file is known for the identifier, then finds the file again and checks what it
 * holds. The outcome of a check is kept with the file's path, size and time, so a later store can
 * skip reading an unchanged file. One recursive mutex guards the indexes, the storage folder and
 * these outcomes.
 */
#include "lanes/lane_src_resolver.h"

#include "storage/file_names.h"
#include "storage/locations.h"
#include "vocabulary/product.h"

#include <algorithm>
#include <string>

namespace zent {
namespace {

/// Whether a lane would sound the same with either source.
bool same_material(const LaneSrc& a, const LaneSrc& b) {
    // Colours, creation date and the stereo flag do not count. Rates and pitches are compared in
    // their usable form, so stored values that differ but are made usable in the same way are
    // equal.
    return a.desc.uuid == b.desc.uuid && same_bits(a.samples, b.samples) &&
           same_bits(a.org_act.values, b.org_act.values) && a.org_act.is_homogenized == b.org_act.is_homogenized &&
           usable_sample_rate(a.desc.origin_sample_rate) == usable_sample_rate(b.desc.origin_sample_rate) &&
           usable_pitch(a.desc.origin_pitch) == usable_pitch(b.desc.origin_pitch);
}

} // namespace

LaneSrcResolver::FileStamp::FileStamp(const juce::File& stamped) : file(stamped), size(stamped.getSize()) {
    // JUCE's file times have whole seconds only.
    const auto path = file.getFullPathName().toStdString();
    // With an error code the call does not throw for a missing file, so a stamp can be made of any
    // path.
    std::error_code ignored;
    // JUCE gives the path as UTF-8. As a plain `std::string` it would be read in the narrow system
    // encoding on Windows, which breaks names outside it.
    modified = std::filesystem::last_write_time(std::u8string(path.begin(), path.end()), ignored);
}

LaneSrcResolver::LaneSrcResolver(const Logging& owner)
    : Logging(owner), index(LANE_SRC_EXTENSION), user_folder_index(LANE_SRC_EXTENSION) {
    const auto user_folder = user_lane_sources_dir().getFullPathName();
    index.add_folder(user_folder);
    // Nothing removes the folder from this second index, while `clear_search_folders` takes it out
    // of the first.
    user_folder_index.add_folder(user_folder);
}

void LaneSrcResolver::add_search_folder(const juce::File& folder, bool is_storage_dir) {
    const std::scoped_lock lock(mutex);
    write("add search folder '" + folder.getFullPathName() + "' for lane sources.");
    index.add_folder(folder.getFullPathName());
    // `set_storage_dir` takes the mutex again, which is why it has to be recursive.
    if (is_storage_dir)
        set_storage_dir(folder);
}

bool LaneSrcResolver::has_search_folder(const juce::File& folder) const {
    const std::scoped_lock lock(mutex);
    return index.has_folder(folder.getFullPathName());
}

void LaneSrcResolver::clear_search_folders() {
    const std::scoped_lock lock(mutex);
    index.clear_folders();
    index.rescan();
}

void LaneSrcResolver::set_storage_dir(const juce::File& folder) {
    const std::scoped_lock lock(mutex);
    write("set current storage directory for lane sources: '" + folder.getFullPathName() + "'");
    storage_dir = folder;
    index.add_folder(folder.getFullPathName());
}

juce::File LaneSrcResolver::get_storage_dir() const {
    const std::scoped_lock lock(mutex);
    // Checked at each call, so a storage folder that disappears is noticed without being set
    // again.
    return storage_dir.isDirectory() ? storage_dir : user_lane_sources_dir();
}

juce::String LaneSrcResolver::find_file(const LaneSrcDesc& desc) {
    if (!desc.has_id())
        return {};

    const std::scoped_lock lock(mutex);
    const auto path = index.find(desc.uuid);
    return path.isNotEmpty() ? path : user_folder_index.find(desc.uuid);
}

juce::File LaneSrcResolver::look_up(const LaneSrcDesc& desc) {
    return file_from_path(find_file(desc));
}

std::shared_ptr<LaneSrc> LaneSrcResolver::resolve(const std::shared_ptr<LaneSrc>& source) {
    if (source == nullptr)
        return std::make_shared<LaneSrc>();
    if (source->is_complete())
        return source;

    const std::scoped_lock lock(mutex);
    const auto& uuid = source->desc.uuid;
    // The stamp is taken before reading. Should the file change meanwhile, the remembered stamp no
    // longer fits and the next check reads the file again.
    const FileStamp stamp(look_up(source->desc));
    auto loaded = load_lane_src(stamp.file);
    if (loaded == nullptr || !loaded->has_samples() || loaded->desc.uuid != uuid) {
        error("Resolver: could not resolve lane source for " + uuid);
        return source;
    }

    // The source came out of this very file, so they are equal without a comparison, and storing
    // it later needs no second read.
    remember({stamp, loaded, true});
    write("Resolver: successfully resolved lane source for " + uuid);
    return loaded;
}

LaneSrcResolver::StoreResult LaneSrcResolver::store(const std::shared_ptr<LaneSrc>& source,
                                                    const juce::String& recording_path) {
    if (source == nullptr || !source->has_samples())
        return StoreResult::NO_SAMPLES;

    const std::scoped_lock lock(mutex);
    const bool is_new = !look_up(source->desc).existsAsFile();
    // The path only names the file; the file itself, like the tree, never holds it.
    auto named = source->desc;
    // A recording "takes/kick.v2.wav" gives a file name of "kick_v2_wav_", the identifier and the
    // extension.
    named.src_filename = recording_path;
    // The file is looked up again by identifier instead of trusting the save, because a later
    // `resolve` has no other way to it. An existing file with other material also ends here as a
    // failure and stays untouched.
    if ((is_new && !source->save_to_file(named.get_file_in_dir(get_storage_dir()))) ||
        !file_holds(look_up(source->desc), source)) {
        error("Resolver: could not store lane source for " + source->desc.uuid);
        return StoreResult::FAILED;
    }

    if (is_new)
        write("Resolver: stored lane source for " + source->desc.uuid);
    return StoreResult::IN_FILE;
}

// Sources are matched by address, not by content, which works as long as a source is not changed
// after its check. A negative outcome is kept too.
bool LaneSrcResolver::file_holds(const juce::File& file, const std::shared_ptr<LaneSrc>& source) {
    const FileStamp stamp(file);
    for (const auto& known : comparisons)
        if (known.stamp == stamp && known.source.lock() == source)
            return known.is_equal;

    const auto loaded = load_lane_src(file);
    const bool is_equal = loaded != nullptr && same_material(*loaded, *source);
    remember({stamp, source, is_equal});
    return is_equal;
}

// Leaves at most one outcome for each living source. The weak pointers keep no samples in memory,
// and entries of deleted sources go at the next call.
void LaneSrcResolver::remember(Comparison comparison) {
    std::erase_if(comparisons, [&](const Comparison& old) {
        return old.source.expired() || old.source.lock() == comparison.source.lock();
    });
    comparisons.push_back(std::move(comparison));
}

} // namespace zent
