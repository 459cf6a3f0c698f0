#pragma once

#include <juce_core/juce_core.h>

namespace zent {

enum class GlSupport {
    none,   ///< No context can be made at all.
    legacy, ///< A context can be made, but asking for version 3.2 is an error.
    modern  ///< It is safe to ask for version 3.2.
};

/// What the window system offers. Found out once per process. Message thread.
GlSupport probe_gl_support();

struct GlDriver {
    int major_version = 0;
    int minor_version = 0;
    bool has_vertex_arrays = false;
    juce::String vendor, renderer, version, shading_language;
};

/// The driver behind the context that is current on the calling thread.
GlDriver query_gl_driver();

/// The system's handle of the context that is current on the calling thread (a GLXContext on Linux, an HGLRC on
/// Windows), as `juce::OpenGLContext::getRawContext` gives it; null if none is.
void* current_native_gl_context();

} // namespace zent
