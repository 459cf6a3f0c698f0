#pragma once

#include "core/log.h"
#include "storage/search_dirs.h"
#include "storage/settings.h"

#include <juce_data_structures/juce_data_structures.h>

namespace zent {

class LaneSrcResolver;

/// The folders of patches, packs and lane sources that the settings name. Every call reads the settings anew; a line
/// that is no absolute path is skipped. Message thread.
class ContentFolders : private Logging {
public:
    /// The settings and the resolver must outlive this object.
    ContentFolders(SettingsFile& settings, LaneSrcResolver& resolver, const Logging& owner);

    /// The default folder when none is stored, or when the stored one lies in the factory content.
    juce::File get_user_patch_save_dir() const;
    juce::File get_lane_src_save_dir() const;

    /// The user's own init patch or, with a log line, the factory's.
    juce::File find_init_patch() const;

    /// The user's patch folders, the default one first. The factory folder is never among them.
    juce::StringArray get_patch_search_dirs() const;

    /// The registered packs, sorted by path ignoring case, whether they exist or not. A folder that touches the factory
    /// content is never a pack: the factory patches are listed on their own. While the settings file is damaged, and
    /// so says nothing of them, the folders in the packs folder count as registered too.
    juce::Array<juce::File> get_pack_dirs() const;
    int count_existing_packs() const;

    /// Whether the browser has nothing to offer but the user's own patches: no factory patch and no pack folder. Only
    /// then is the user asked to install a pack.
    bool asks_for_pack() const;

    juce::StringArray get_pack_lane_src_dirs() const;

    /// Registers the folder or, when its lane sources lie deeper, the sub-folder that holds them, and saves the
    /// settings. Refuses one that touches the factory content, with a line in the log; that is no failure. False, with
    /// the list as it was and a line in the log, when the settings file could not be written: the pack would be gone
    /// from the list at the next start.
    bool register_pack(const juce::File& folder);
    /// Takes the folder off the list and saves the settings. False, with the list as it was and a line in the log,
    /// when the settings file could not be written: the pack would be back at the next start.
    bool unregister_pack(const juce::File& folder);

    /// Registers the folders as `register_pack` does, and saves the settings once. False as `register_pack` is.
    [[nodiscard]] bool register_packs(const juce::Array<juce::File>& packs);

    /// What the user is told, and the log says, when a change of the lists could not be saved: the failure, then the
    /// settings file by its path.
    juce::String unsaved_settings_text(const juce::String& failure) const;

    /// Whether a pack registered now would still be registered at the next start. Nothing is to be taken from the
    /// downloads folder while it would not: its packs would vanish from the list with the download.
    bool keeps_registrations() const;

    /// Gives the resolver the user's lane-source folders, then those of the packs.
    void update_lane_src_dirs();

    // The two lists as the location dialog edits them. A stored list comes back in the order it was stored in; the
    // factory patch folder is always stored, and put first when the dialog had left it out.
    SearchDirs get_patch_locations() const;
    void store_patch_locations(const SearchDirs& dirs);
    SearchDirs get_lane_source_locations() const;
    void store_lane_source_locations(const SearchDirs& dirs);

private:
    void store_locations(const juce::StringArray& folders, const juce::String& save_dir, const juce::String& list_key,
                         const juce::String& save_key);
    /// A path from the settings; an empty file for one that `file_from_path` refuses, and, with a line in the log, for
    /// one longer than the system allows.
    juce::File file_from_setting(const juce::String& path) const;
    juce::Array<juce::File> read_folder_list(const juce::String& key) const;
    /// Stores the list and saves the settings if it differs from the stored one. False, with the list as it was, when
    /// the settings file could not be written.
    bool replace_pack_list(const juce::String& lines);
    bool may_register(const juce::File& folder) const;

    SettingsFile& settings;
    LaneSrcResolver& resolver;
    mutable juce::Array<juce::int64> reported_long_paths;
};

/// The sub-folder in which a pack keeps the lane sources of its patches.
juce::File pack_lane_sources_dir(const juce::File& pack_folder);

/// The file of the patch called `name`, always directly in `folder` and never hidden. A dot in the name stays.
juce::File patch_file_in(const juce::File& folder, const juce::String& name);

} // namespace zent
