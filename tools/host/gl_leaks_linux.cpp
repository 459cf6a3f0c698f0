// For LeakSanitizer: JUCE never frees the visual of an OpenGL context, and Mesa's driver is unloaded with its tables
// still allocated.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:XGetVisualInfo\nleak:<unknown module>\n";
}
