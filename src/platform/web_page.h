#pragma once

#include <juce_core/juce_core.h>

namespace zent {

/// Shows the address in the user's browser. On Linux it passes through a shell, so it must be one of our own
/// constants. Message thread.
inline void open_web_page(const juce::String& address) {
    juce::URL(address).launchInDefaultBrowser();
}

} // namespace zent
