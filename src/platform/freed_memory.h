#pragma once

namespace zent {

/// Hands the memory that the allocator keeps free back to the system. On Linux each thread that allocates may get an
/// arena of its own, and an arena keeps what is freed in it for later; an instance whose lanes were prepared on several
/// threads would otherwise hold on to all that their preparation took, for as long as the host runs. It changes no
/// setting of the allocator, which the host shares. Any thread but the audio thread; it takes a few milliseconds.
void return_freed_memory();

} // namespace zent
