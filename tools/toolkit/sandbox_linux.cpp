#include "toolkit/sandbox.h"

#include "platform/data_roots.h"

#include <cstdlib>
#include <dlfcn.h>

namespace zent {

void set_home_folder(const juce::File& folder) {
    // The X cookie is looked for in the home folder unless it is named.
    const auto cookie = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".Xauthority");
    if (cookie.existsAsFile())
        setenv("XAUTHORITY", cookie.getFullPathName().toRawUTF8(), 0);

    redirect_user_roots(folder);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        unsetenv(name);
}

void stay_off_unnamed_displays() {
    // A name without a colon is no display at all: Xlib refuses it before it opens a connection.
    if (const char* name = std::getenv("DISPLAY"); name == nullptr || *name == '\0')
        setenv("DISPLAY", "none", 1);
}

void tolerate_window_system_errors() {
    using Handler = int (*)(void*, void*);
    if (void* x11 = dlopen("libX11.so.6", RTLD_NOW))
        if (auto* set_handler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetErrorHandler")))
            set_handler([](void*, void*) { return 0; });
}

} // namespace zent
