/*
 * Answers each question about folders from the settings, and writes changed lists back. Stored
 * paths that are handed out pass through file_from_setting, which gives an empty file for one it
 * cannot use: a list then drops the entry, and a save folder falls back to its default. Changes of
 * the pack list go through replace_pack_list, which takes them back if saving fails; the two lists
 * of the dialog go through store_locations. The resolver holds its own set of folders, so a change
 * of packs or lane-source folders has to be followed by update_lane_src_dirs.
 */
#include "patches/content_folders.h"

#include "lanes/lane_src_resolver.h"
#include "state/the_state.h"
#include "storage/file_listing.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "storage/mru_list.h"
#include "storage/settings.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"

#include <algorithm>

namespace zent {
namespace {

/// A line break in a path would make two entries of it.
bool fits_on_a_line(const juce::File& folder) {
    return !folder.getFullPathName().containsAnyOf("\r\n");
}

// The first folder in the tree's order that has lane sources wins. A sub-folder's own name may
// hold a line break even if the path above it has none, hence the second test. A pack without lane
// sources is taken as given.
juce::File find_pack_root(const juce::File& folder) {
    for (const auto& candidate : list_folder_tree(folder))
        if (pack_lane_sources_dir(candidate).isDirectory() && fits_on_a_line(candidate))
            return candidate;
    return folder;
}

} // namespace

juce::File pack_lane_sources_dir(const juce::File& pack_folder) {
    return child_file(pack_folder, LANE_SOURCES_FOLDER_NAME);
}

// Leading dots and spaces go, so "..lead" becomes "lead". A name of nothing but dots is empty by
// then, and the second make_legal_name puts the default name in its place. The extension is
// appended as text, because replacing one would cut "v1.2" down to "v1".
juce::File patch_file_in(const juce::File& folder, const juce::String& name) {
    const auto visible = make_legal_name(name, {}).trimCharactersAtStart(". ");
    return child_file(folder, make_legal_name(visible, TheState::DEFAULT_PATCH_NAME) + PATCH_FILE_EXTENSION);
}

ContentFolders::ContentFolders(SettingsFile& settings, LaneSrcResolver& resolver, const Logging& owner)
    : Logging(owner), settings(settings), resolver(resolver) {}

juce::File ContentFolders::file_from_setting(const juce::String& path) const {
    if (!is_beyond_path_limit(path))
        return file_from_path(path);

    // Each is read again and again; once in the log is enough. The path may be a megabyte.
    if (const auto hash = path.hashCode64(); !reported_long_paths.contains(hash)) {
        reported_long_paths.add(hash);
        constexpr int SHOWN_LENGTH = 200;
        error("Passed over a path in the settings that is longer than the system allows (" +
              juce::String(path.length()) + " characters): " + path.substring(0, SHOWN_LENGTH) + "...");
    }
    return {};
}

// Keeps the stored order, and leaves out lines that give no usable file.
juce::Array<juce::File> ContentFolders::read_folder_list(const juce::String& key) const {
    MruList list;
    list.set_lines(settings.getValue(key));

    juce::Array<juce::File> folders;
    for (const auto& line : list.entries)
        if (const auto folder = file_from_setting(line); folder != juce::File())
            folders.add(folder);
    return folders;
}

// Only the answer falls back to the default; the stored setting stays as it is.
juce::File ContentFolders::get_user_patch_save_dir() const {
    const auto folder = file_from_setting(settings.getValue(USER_PATCH_SAVE_DIR));
    return folder == juce::File() || lies_in_factory_content(folder) ? user_patches_dir() : folder;
}

juce::File ContentFolders::get_lane_src_save_dir() const {
    const auto folder = file_from_setting(settings.getValue(LANE_SRC_SAVE_DIR));
    return folder == juce::File() || lies_in_factory_content(folder) ? user_lane_sources_dir() : folder;
}

// A stored file that has since been moved or deleted counts as not specified.
juce::File ContentFolders::find_init_patch() const {
    if (const auto file = file_from_setting(settings.getValue(INIT_PATCH)); file.existsAsFile())
        return file;

    write("There is no init patch specified by user.");
    return init_patch_file();
}

juce::StringArray ContentFolders::get_patch_search_dirs() const {
    const auto default_folder = user_patches_dir();
    auto folders = read_folder_list(USER_PATCH_DIRS);
    // Removed and put back at the front, the default folder appears once. The cut to the maximum
    // comes after that, so it takes folders from the end and never the default one.
    folders.removeAllInstancesOf(default_folder);
    folders.insert(0, default_folder);
    folders.removeRange(MAX_FOLDER_LIST_ENTRIES, folders.size());
    folders.removeAllInstancesOf(factory_patches_dir());

    juce::StringArray paths;
    for (const auto& folder : folders)
        paths.add(folder.getFullPathName());
    return paths;
}

juce::Array<juce::File> ContentFolders::get_pack_dirs() const {
    auto folders = read_folder_list(PACK_DIRS);
    if (is_apart_from_damaged_file(settings))
        for (const auto& folder : list_dirs(packs_dir()))
            folders.addIfNotAlreadyThere(folder);
    // Filtered after both sources are merged, so the rule holds for folders found on disk as well
    // as for stored ones.
    folders.removeIf(touches_factory_content);
    sort_by_path(folders);
    return folders;
}

int ContentFolders::count_existing_packs() const {
    return static_cast<int>(std::ranges::count_if(get_pack_dirs(), &juce::File::isDirectory));
}

// The packs are counted first, so the factory folder is searched only when no pack exists.
bool ContentFolders::asks_for_pack() const {
    return count_existing_packs() == 0 &&
           list_matching_files(factory_patches_dir(), true, juce::StringArray(PATCH_FILE_EXTENSION)).isEmpty();
}

juce::StringArray ContentFolders::get_pack_lane_src_dirs() const {
    juce::StringArray paths;
    for (const auto& pack : get_pack_dirs())
        if (const auto folder = pack_lane_sources_dir(pack); folder.isDirectory())
            paths.add(folder.getFullPathName());
    return paths;
}

bool ContentFolders::may_register(const juce::File& folder) const {
    if (!fits_on_a_line(folder)) {
        error("Could not register pack " + folder.getFullPathName() + " - its path holds a line break");
        return false;
    }
    if (touches_factory_content(folder)) {
        error("Could not register pack " + folder.getFullPathName() + " - it is, holds or lies in the factory content");
        return false;
    }
    return true;
}

bool ContentFolders::register_pack(const juce::File& folder) {
    return register_packs(juce::Array<juce::File>(folder));
}

// The outcome depends on saving alone: a refused folder leaves its line in the log and the others
// are still registered. All changes are gathered in one list, so several packs cost one write of
// the settings file.
bool ContentFolders::register_packs(const juce::Array<juce::File>& packs) {
    MruList list;
    list.set_lines(settings.getValue(PACK_DIRS));
    for (const auto& folder : packs)
        if (may_register(folder))
            list.add(find_pack_root(folder).getFullPathName());
    if (replace_pack_list(list.to_lines()))
        return true;
    error(unsaved_settings_text(packs.size() == 1 ? "Could not register pack " + packs[0].getFullPathName()
                                                  : juce::String("Could not register the new packs")));
    return false;
}

bool ContentFolders::unregister_pack(const juce::File& folder) {
    MruList list;
    list.set_lines(settings.getValue(PACK_DIRS));
    // Compared as files, not as text, so a difference in case does not matter on systems that
    // ignore it. A folder that is not on the list is no failure.
    list.entries.strings.removeIf([&](const juce::String& line) { return file_from_path(line) == folder; });
    if (!replace_pack_list(list.to_lines())) {
        error(unsaved_settings_text("Could not unregister pack " + folder.getFullPathName()));
        return false;
    }
    write("unregistered pack " + folder.getFullPathName());
    return true;
}

juce::String ContentFolders::unsaved_settings_text(const juce::String& failure) const {
    return failure + " - the settings file could not be written: " + settings.getFile().getFullPathName();
}

// An unchanged list returns early, without a save or a rebuild of the resolver's folders.
bool ContentFolders::replace_pack_list(const juce::String& lines) {
    const auto old_lines = settings.getValue(PACK_DIRS);
    if (lines == old_lines)
        return true;
    settings.setValue(PACK_DIRS, lines);
    const bool is_saved = settings.save();
    // Kept in memory, a list that is not on disk would be written by the next save of anything else, or be gone at
    // the next start while this instance still shows it.
    if (!is_saved)
        settings.setValue(PACK_DIRS, old_lines);
    // Runs after a failed save too, and only once the old list is back, so that the resolver
    // matches what the settings now hold.
    update_lane_src_dirs();
    return is_saved;
}

SearchDirs ContentFolders::get_patch_locations() const {
    const auto factory = factory_patches_dir();
    const auto user = user_patches_dir();
    const auto save_dir = get_user_patch_save_dir();

    // Without a stored list the factory folder stands in for it. A list that is stored but empty
    // stays empty, and only the save folder is added.
    SearchDirs dirs;
    for (const auto& folder :
         settings.containsKey(USER_PATCH_DIRS) ? read_folder_list(USER_PATCH_DIRS) : juce::Array(factory))
        dirs.add(folder.getFullPathName(), folder != factory && folder != user, !lies_in_factory_content(folder),
                 folder == save_dir);
    dirs.add(save_dir.getFullPathName(), true, true, true);
    return dirs;
}

void ContentFolders::store_patch_locations(const SearchDirs& dirs) {
    auto folders = dirs.dirs;
    if (const auto factory = factory_patches_dir().getFullPathName(); !contains_path(folders, factory))
        folders.insert(0, factory);
    // The save folder is looked up in `dirs.dirs`, not in `folders`: save_index counts in the
    // caller's list, and inserting the factory folder at the front shifts each entry by one. An
    // index of 1 would then name the entry before the chosen one.
    store_locations(folders, dirs.dirs[dirs.save_index], USER_PATCH_DIRS, USER_PATCH_SAVE_DIR);
}

SearchDirs ContentFolders::get_lane_source_locations() const {
    const auto stored = read_folder_list(LANE_SRC_DIRS);
    const auto save_dir = get_lane_src_save_dir();

    SearchDirs dirs;
    for (const auto& folder : stored)
        dirs.add(folder.getFullPathName(), folder != user_lane_sources_dir(), !lies_in_factory_content(folder),
                 folder == save_dir);
    // With nothing stored, the save folder is the sole entry, and its second argument is false.
    dirs.add(save_dir.getFullPathName(), !stored.isEmpty(), true, true);
    return dirs;
}

// Stored first, because update_lane_src_dirs reads the folders back from the settings.
void ContentFolders::store_lane_source_locations(const SearchDirs& dirs) {
    store_locations(dirs.dirs, dirs.dirs[dirs.save_index], LANE_SRC_DIRS, LANE_SRC_SAVE_DIR);
    update_lane_src_dirs();
}

void ContentFolders::store_locations(const juce::StringArray& folders, const juce::String& save_dir,
                                     const juce::String& list_key, const juce::String& save_key) {
    // In the dialog's order, unlike the lists that a writer adds to at the front.
    juce::StringArray lines;
    for (const auto& path : folders)
        if (!contains_path(lines, path))
            lines.add(path);
    // Duplicates are gone by now, so they use up no places. A save folder that falls to the cut is
    // still kept under its own key.
    lines.removeRange(MAX_FOLDER_LIST_ENTRIES, lines.size());
    settings.setValue(list_key, lines.joinIntoString("\n"));
    settings.setValue(save_key, save_dir);
    settings.saveIfNeeded();
}

bool ContentFolders::keeps_registrations() const {
    return can_keep_settings(settings);
}

// Rebuilds the resolver's folders from nothing, so one that has left the settings does not linger.
// The save folder is added by itself when the user's list lacks it, which is also the case when
// that list is empty. Packs come last and are never marked as the save folder.
void ContentFolders::update_lane_src_dirs() {
    const auto save_dir = get_lane_src_save_dir();
    resolver.clear_search_folders();
    for (const auto& folder : read_folder_list(LANE_SRC_DIRS))
        resolver.add_search_folder(folder, folder == save_dir);
    if (!resolver.has_search_folder(save_dir))
        resolver.add_search_folder(save_dir, true);
    for (const auto& folder : get_pack_lane_src_dirs())
        resolver.add_search_folder(folder, false);
}

} // namespace zent
