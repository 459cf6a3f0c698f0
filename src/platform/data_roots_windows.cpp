#include "platform/data_roots.h"

#include <windows.h>

// The shell keeps the known folders in the registry. The system also names them in each process's environment, which
// a child inherits and which anyone may change for it: as on Linux, where the folders follow HOME, a set variable
// decides.

namespace zent {
namespace {

constexpr const wchar_t* PROFILE_VARIABLE = L"USERPROFILE";
constexpr const wchar_t* ROAMING_DATA_VARIABLE = L"APPDATA";
/// Only the older name is set on systems before Vista.
constexpr const wchar_t* SHARED_DATA_VARIABLES[] = {L"PROGRAMDATA", L"ALLUSERSPROFILE"};

/// The folder that the variable names; none if it is unset or not an absolute path.
juce::File folder_in_variable(const wchar_t* name) {
    const auto path = juce::SystemStats::getEnvironmentVariable(name, {});
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

juce::File folder_in_variable_or(const wchar_t* name, juce::File::SpecialLocationType location) {
    const auto folder = folder_in_variable(name);
    return folder != juce::File() ? folder : juce::File::getSpecialLocation(location);
}

} // namespace

juce::File user_home_root() {
    return folder_in_variable_or(PROFILE_VARIABLE, juce::File::userHomeDirectory);
}

juce::File user_documents_root() {
    // No variable names the documents. In the shell's profile they move with a moved profile; a folder that the user
    // has put elsewhere stays where it is.
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    const auto shell_profile = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const auto profile = user_home_root();
    if (profile == shell_profile || !documents.isAChildOf(shell_profile))
        return documents;
    return profile.getChildFile(documents.getRelativePathFrom(shell_profile));
}

juce::File user_data_root() {
    return folder_in_variable_or(ROAMING_DATA_VARIABLE, juce::File::userApplicationDataDirectory);
}

juce::File shared_data_root() {
    for (const auto* name : SHARED_DATA_VARIABLES)
        if (const auto folder = folder_in_variable(name); folder != juce::File())
            return folder;
    return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory);
}

void redirect_user_roots(const juce::File& home) {
    SetEnvironmentVariableW(PROFILE_VARIABLE, home.getFullPathName().toWideCharPointer());
    SetEnvironmentVariableW(ROAMING_DATA_VARIABLE,
                            home.getChildFile("AppData\\Roaming").getFullPathName().toWideCharPointer());
}

} // namespace zent
