#pragma once

#include "core/log.h"
#include "platform/file_status.h"

#include <juce_core/juce_core.h>

#include <map>

// Downloads that were refused for what they hold, known by name, size and times of last change, so that a later start
// does not read one again while it stays as it was. Refusals that hang on something else (the free space, the packs
// already installed) are not kept: those are checked anew. Message thread.

namespace zent {

class RefusedDownloads {
public:
    /// Reads what earlier starts refused. A file that is missing or cannot be read remembers nothing.
    explicit RefusedDownloads(const Logging& log);

    /// Whether this download was refused and has not changed since; the log then says so.
    bool is_still_refused(const juce::File& download) const;

    /// After an import of `download`: it is remembered when it was refused for what it holds, and else forgotten.
    void note(const juce::File& download, bool is_refused_for_good);

    /// Writes the memory when it changed, without the downloads that are gone. The log says when it cannot.
    void save();

private:
    const Logging& log;
    std::map<juce::String, FileStamp> refused; ///< By the download's file name.
    bool is_changed = false;
};

} // namespace zent
