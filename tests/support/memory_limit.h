#pragma once

namespace zent {

/// Caps the process's memory, so that a count trusted from junk input fails one test and not the machine.
void limit_memory();

} // namespace zent
