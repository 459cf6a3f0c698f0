#pragma once

#include <juce_core/juce_core.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zent {

/// Gives a folder other permissions for as long as it lives.
class FolderMode {
public:
    FolderMode(const juce::File& folder, mode_t mode) : path(folder.getFullPathName()) {
        chmod(path.toRawUTF8(), mode);
    }
    ~FolderMode() { chmod(path.toRawUTF8(), 0755); }

private:
    const juce::String path;
};

/// Root may write anywhere, so meanwhile this thread uses files as another user does. Make it after the modes.
class AsAnotherUser {
public:
    AsAnotherUser() {
        constexpr uid_t NOBODY = 65534;
        setfsuid(NOBODY);
    }
    ~AsAnotherUser() { setfsuid(geteuid()); }
};

} // namespace zent
