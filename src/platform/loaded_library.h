#pragma once

// How long a shared library stays loaded. Any thread.

namespace zent {

/// Keeps the shared library that holds `address` loaded until the process ends, even after all code that linked it
/// has been unloaded; for a library whose functions another library, which may outlive this code, goes on calling.
/// Does nothing when `address` lies in the same library or program as this code, which is unloaded as usual.
void keep_library_loaded(const void* address);

} // namespace zent
