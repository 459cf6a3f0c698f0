#include "platform/loaded_library.h"

#include <dlfcn.h>

void zent::keep_library_loaded(const void* address) {
    Dl_info holder{}, own{};
    if (dladdr(address, &holder) == 0 || dladdr(reinterpret_cast<const void*>(&keep_library_loaded), &own) == 0 ||
        holder.dli_fbase == own.dli_fbase)
        return;
    // The library is loaded already; this only marks it as never to be unloaded. The handle is never closed.
    dlopen(holder.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
