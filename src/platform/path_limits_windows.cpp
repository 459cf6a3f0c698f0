#include "platform/path_limits.h"

namespace zent {

// In UTF-16 units. JUCE uses no long-path prefix, so the classic limit holds, less the terminating zero.
int max_name_size() {
    return 255;
}

int max_path_size() {
    return 259;
}

int path_size(const juce::String& text) {
    return static_cast<int>(juce::CharPointer_UTF16::getBytesRequiredFor(text.getCharPointer()) / 2);
}

} // namespace zent
