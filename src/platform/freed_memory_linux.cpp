#include "platform/freed_memory.h"

#include <malloc.h>

namespace zent {

void return_freed_memory() {
    // Every arena, and the free pages inside them too, not only those at the top of the main one.
    malloc_trim(0);
}

} // namespace zent
