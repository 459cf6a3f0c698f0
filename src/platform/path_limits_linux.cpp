#include "platform/path_limits.h"

#include <climits>

namespace zent {

// In bytes of UTF-8; the terminating zero counts towards the system's figure.
int max_name_size() {
    return NAME_MAX;
}

int max_path_size() {
    return PATH_MAX - 1;
}

int path_size(const juce::String& text) {
    return static_cast<int>(text.getNumBytesAsUTF8());
}

} // namespace zent
