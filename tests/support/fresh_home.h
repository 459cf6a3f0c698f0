#pragma once

#include "platform/data_roots.h"
#include "toolkit/sandbox.h"

#include <filesystem>

namespace zent {

/// An empty home folder for as long as this object lives, so that a test sees no files of the tests before it.
class FreshHome {
public:
    FreshHome() {
        dir.createDirectory();
        set_home_folder(dir);
    }
    ~FreshHome() {
        set_home_folder(dir.getParentDirectory());
        // JUCE takes a socket for a folder, fails to remove it as one and leaves the folders above it.
        std::error_code ignored;
        std::filesystem::remove_all(dir.getFullPathName().toStdString(), ignored);
    }

    const juce::File dir = user_home_root().getChildFile(juce::Uuid().toString());
};

} // namespace zent
