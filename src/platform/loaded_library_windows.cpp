/*
 * Pins the module that holds an address, unless this code lies in it too.
 */
#include "platform/loaded_library.h"

#include <windows.h>

void zent::keep_library_loaded(const void* address) {
    // Neither lookup takes a reference, so there is none to give back on any return.
    constexpr DWORD FIND = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    HMODULE holder = nullptr;
    HMODULE own = nullptr;
    if (!GetModuleHandleExW(FIND, static_cast<LPCWSTR>(address), &holder) ||
        !GetModuleHandleExW(FIND, reinterpret_cast<LPCWSTR>(&keep_library_loaded), &own) || holder == own)
        return;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       static_cast<LPCWSTR>(address), &holder);
}
