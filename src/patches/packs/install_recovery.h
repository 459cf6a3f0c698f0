#pragma once

#include "patches/packs/import_options.h"

// What an earlier start left half done. Message thread.

namespace zent {

/// For each staging folder that no running instance holds, finishes the install that its journal had committed to, or
/// undoes it and puts the download back; then removes the folder. While a pack registered now could not stay in the
/// settings, every install is undone. `take_downloads` runs it before it takes anything.
void recover_pack_installs(const ImportContext& context);

} // namespace zent
