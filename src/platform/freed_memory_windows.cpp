#include "platform/freed_memory.h"

namespace zent {

/// The system's heap takes each large block from the system on its own and returns it as soon as it is freed, so what
/// the lanes take comes back without help.
void return_freed_memory() {}

} // namespace zent
