#pragma once

#include <juce_core/juce_core.h>

// The folders of the operating system under which all of Tarvo's files lie. Where the system names one in the
// environment, that decides: HOME on Linux; USERPROFILE, APPDATA and PROGRAMDATA on Windows. Nothing is cached or
// created. Any thread.

namespace zent {

/// The user's home folder, which holds "Downloads".
juce::File user_home_root();

/// The user's documents folder.
juce::File user_documents_root();

/// The user's application data: `~/.config` on Linux, the roaming folder on Windows.
juce::File user_data_root();

/// The application data of all users: `/opt` on Linux, `ProgramData` on Windows.
juce::File shared_data_root();

/// `Contents/Resources` of the bundle that this code was loaded from; an empty file outside a bundle.
juce::File bundle_resources_dir();

/// Moves the three user roots into `home`, for tests and tools. It sets the variables of the environment that the
/// system itself defines (`HOME` on Linux, `USERPROFILE` and `APPDATA` on Windows), so it also holds for a plug-in
/// library loaded into this process, and for child processes. Call it while no other thread runs.
void redirect_user_roots(const juce::File& home);

} // namespace zent
