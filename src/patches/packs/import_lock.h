#pragma once

#include "core/log.h"
#include "platform/file_lock.h"

#include <memory>

// One instance at a time takes packs from the downloads folder. Two at once would each stage the same downloads, name
// the other's success as their failure, and of two updates of one pack the later would put back what the earlier had
// replaced.

namespace zent {

/// The file in the data folder that an instance holds locked while it takes packs from the downloads folder.
constexpr const char* IMPORT_LOCK_NAME = "import.lock";

/// The lock of `IMPORT_LOCK_NAME`, or nothing, with a line in the log, when another instance holds it. When the lock
/// cannot be had for another reason, the log says so, and the import goes ahead without it.
std::unique_ptr<FileLock> lock_imports(const Logging& log);

} // namespace zent
