#pragma once

#include "patches/packs/file_syncs.h"
#include "patches/packs/import_options.h"
#include "patches/packs/install_journal.h"
#include "patches/packs/pack_plan.h"

#include <optional>

// Each pack of a download is built complete beside the place it goes to, before anything of the pack as it is changes:
// a new pack from the download's files, an installed one from its own files and the download's over them.

namespace zent {

class PackStaging;

/// Where the install builds the pack that comes `index`th, and where the pack's old content goes: a rename away from
/// its place. That is in the staging folder for a pack in the packs folder on the staging folder's disk, and else
/// beside the pack.
InstallJournal::Pack locate_build(const PackPlan& plan, std::size_t index, const PackStaging& staging);

/// Fills `pack.build`, a folder not made yet: with the pack's present content (further names of the same files where
/// the disk allows that, links as links), and the staged items moved over it, each given to `syncs` to be put on the
/// disk later. The reason when it could not be whole.
std::optional<juce::String> build_pack(const InstallJournal::Pack& pack, const PackPlan& plan, FileSyncs& syncs,
                                       const ImportHooks& hooks);

} // namespace zent
