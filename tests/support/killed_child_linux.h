#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdlib>

namespace zent {

/// For a death test whose child runs the test anew in a home of its own, and moves to its parent's for what kills it.
/// A child that is killed cannot clear its own home away, so meanwhile temporary files go into the parent's home.
class ParentHome {
public:
    explicit ParentHome(const juce::File& home) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setenv(NAME, home.getFullPathName().toRawUTF8(), 0);
        setenv("TMPDIR", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ParentHome() {
        unsetenv(NAME);
        setenv("TMPDIR", temp_dir.getFullPathName().toRawUTF8(), 1);
    }

    ParentHome(const ParentHome&) = delete;
    ParentHome& operator=(const ParentHome&) = delete;

    /// In the child: the home of the test that started it.
    static juce::File get() { return juce::File(std::getenv(NAME)); }

private:
    static constexpr auto NAME = "TARVO_PARENT_HOME";
    const juce::File temp_dir = juce::File::getSpecialLocation(juce::File::tempDirectory);
};

/// Kills this process at the first change of the kind (`DN_MODIFY`, `DN_RENAME`, ...) in the folder.
inline void die_at_first(unsigned long event, const juce::File& folder) {
    const int descriptor = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY);
    fcntl(descriptor, F_SETSIG, SIGKILL);
    fcntl(descriptor, F_NOTIFY, event);
}

} // namespace zent
