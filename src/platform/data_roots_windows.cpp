#include "platform/data_roots.h"

#include <windows.h>

namespace zent {
namespace {

// The shell's folders follow no environment variable, so redirecting them takes one of our own.
constexpr const wchar_t* HOME_VARIABLE = L"TARVO_HOME";

juce::File user_root(juce::File::SpecialLocationType location, juce::StringRef path_in_home) {
    const auto home = juce::SystemStats::getEnvironmentVariable(HOME_VARIABLE, {});
    if (juce::File::isAbsolutePath(home))
        return juce::File(home).getChildFile(path_in_home);
    return juce::File::getSpecialLocation(location);
}

} // namespace

juce::File user_home_root() {
    return user_root(juce::File::userHomeDirectory, "");
}

juce::File user_documents_root() {
    return user_root(juce::File::userDocumentsDirectory, "Documents");
}

juce::File user_data_root() {
    return user_root(juce::File::userApplicationDataDirectory, "AppData\\Roaming");
}

void redirect_user_roots(const juce::File& home) {
    SetEnvironmentVariableW(HOME_VARIABLE, home.getFullPathName().toWideCharPointer());
}

} // namespace zent
