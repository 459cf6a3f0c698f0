#pragma once

#include "core/log.h"
#include "patches/patch_entry.h"

#include <optional>

// Where a pack of a given name lives, and what an import may read of the downloads folder: its listing, which of its
// entries are the program's own content or were set aside by an install, and the check for a path that starts with a
// drive. Message thread.

namespace zent {

class ContentFolders;

/// The pack's folder in the packs folder, whether it exists or not. Empty, with an error line, unless the name is a
/// plain one: not only dots, and without separator, drive or control character.
juce::File pack_dir_for(const juce::String& name, const Logging& log);

/// `pack_dir_for`, created when missing. Empty, with an error line, when it cannot be.
juce::File make_pack_dir(const juce::String& name, const Logging& log);

/// Where a download of the pack `name` goes.
struct PackPlace {
    juce::File folder;          ///< Empty when it goes nowhere.
    bool is_registered = false; ///< Else it is a new pack, registered once it is in.
    /// When it goes nowhere since several registered folders outside the packs folder have the name as their label.
    juce::Array<juce::File> rivals;
};

/// The pack of this name in the packs folder, registered or not (an update only when the name is its label); else the
/// one registered pack in the packs folder, or else the one registered folder elsewhere, whose label is the name; else
/// a new pack in the packs folder. Where two registered folders are equally near, neither is updated: which one the
/// user meant cannot be told. Empty, with an error line, when the name is no plain one.
PackPlace place_for_pack(const ContentFolders& folders, const juce::String& name, const Logging& log);

/// At any depth.
bool is_in_downloads(const juce::File& file);

/// Whether the download, once every link on its path is followed, is, holds or lies in the data folder, the packs
/// folder, a registered pack or the factory content. The log then says that it is passed over: none of these was ever
/// downloaded, as when the downloads folder is a link into the data folder, and taking one would move or delete it.
bool is_own_content(const juce::File& download, const ContentFolders& folders, const Logging& log);

/// The files or folders directly in the downloads folder, hidden ones too, sorted. Nothing when that folder is missing,
/// which the caller says once for all kinds.
std::optional<juce::Array<juce::File>> list_downloads(juce::File::TypesOfFileToFind type);

/// Says in the log that a download with the name that an install gives it is passed over. It is whole in its pack, or
/// an older version's install of it was cut off; either way taking it again could write over what the user changed.
void log_set_aside(const juce::File& download, const Logging& log);

/// Whether the text begins as "C:" does.
bool starts_with_drive(const juce::String& path);

} // namespace zent
