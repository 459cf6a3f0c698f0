#include "platform/open_gl.h"

#include <windows.h>

namespace zent {

// Windows always has an OpenGL, and JUCE falls back to an older context by itself.
GlSupport probe_gl_support() {
    return GlSupport::modern;
}

void* current_native_gl_context() {
    return wglGetCurrentContext();
}

} // namespace zent
