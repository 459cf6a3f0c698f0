#pragma once

#include "patches/packs/import_options.h"
#include "patches/packs/install_journal.h"

#include <functional>

// The steps after the packs are built, as the journal names them: each built pack renamed into its place in one step,
// the old content aside; then the new packs registered, the old content and the download deleted. Or, when that cannot
// be, all of it undone. Both the install and the recovery of a cut-off install take them, and each may be taken again
// after a kill part-way.

namespace zent {

/// Puts one pack in, as far as that is not done yet. False when it could not be.
bool swap_in(const InstallJournal::Pack& pack, const ImportContext& context);

/// What the journal plans for the pack and its place lacks once it is in: a file or folder that is missing there, or is
/// the other of the two, as on a disk whose renames lose a folder's content. Empty when nothing is, or when the journal
/// names no plan.
juce::File missing_from(const InstallJournal::Pack& pack);

/// Once every pack is in: registers the new ones, deletes the old content and then the download; but when
/// `is_download_unchanged` is given and says otherwise, it puts the download back under its own name, for a later start
/// to install again. False, with all as it was, when the new packs could not be registered for good, as when the
/// settings file cannot be written: then it undoes the install, and the download is back under its own name unless
/// `undo_install` says otherwise through `is_back`.
[[nodiscard]] bool finish_install(InstallJournal& journal, const ImportContext& context, bool& is_back,
                                  const std::function<bool()>& is_download_unchanged = {});

/// Takes what a journal names back to how it was before, the download under its own name included, and deletes the
/// journal. False when the download keeps the name that no instance takes, since it could not be renamed back.
bool undo_install(InstallJournal& journal, const ImportContext& context);

} // namespace zent
