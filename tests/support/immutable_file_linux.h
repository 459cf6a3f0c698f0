#pragma once

#include <juce_core/juce_core.h>

#include <unistd.h>

#include <cstdlib>

namespace zent {

/// The file, unchangeable for everyone, root too, for as long as this object lives: it can be neither written nor
/// replaced by a rename. Needs root, `chattr` and a disk that keeps the flag; `is_immutable` says whether it took.
class ImmutableFile {
public:
    explicit ImmutableFile(const juce::File& file) : path(file.getFullPathName().quoted()) {
        is_set = geteuid() == 0 && std::system(("chattr +i " + path + " 2>/dev/null").toRawUTF8()) == 0;
    }
    ~ImmutableFile() { release(); }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool is_immutable() const { return is_set; }

    /// Changeable again from now on.
    void release() {
        if (is_set)
            is_set = std::system(("chattr -i " + path).toRawUTF8()) != 0;
    }

private:
    const juce::String path;
    bool is_set = false;
};

} // namespace zent
