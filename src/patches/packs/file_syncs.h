#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Many small files made durable together. A disk takes a flush of its cache for many files about as long as for one,
// and takes the flushes of several threads together, where one flush after each file, one after another, costs a pack
// of thousands of files seconds that its writing does not. The flushes wait for `finish`: run beside the writing of
// further files, they slow it more than they save. One thread adds and finishes; the workers are its own.

namespace zent {

class FileSyncs {
public:
    FileSyncs() = default;
    ~FileSyncs() { (void)finish(); }

    /// Written whole and closed; it is made durable by `finish`.
    void add(const juce::File& file) { waiting.push_back(file); }

    /// Waits until every file added lies on its disk. False when one could not be put there.
    [[nodiscard]] bool finish();

private:
    std::vector<juce::File> waiting;

    JUCE_DECLARE_NON_COPYABLE(FileSyncs)
};

} // namespace zent
