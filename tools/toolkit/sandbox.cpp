#include "toolkit/sandbox.h"

#include <stdexcept>

namespace zent {

Sandbox::Sandbox()
    : home(juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("tarvo-" + juce::Uuid().toString())) {
    stay_off_unnamed_displays();
    if (home.createDirectory().failed())
        throw std::runtime_error("cannot make a private home folder");
    set_home_folder(home);
    framework.emplace();
    tolerate_window_system_errors();
}

Sandbox::~Sandbox() {
    framework.reset();
    home.deleteRecursively();
}

} // namespace zent
