#pragma once

#include "core/log.h"
#include "platform/file_status.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

// Downloads that were refused for what they hold, known by name, size and times of last change, so that a later start
// does not read one again while it stays as it was; and downloads that a place kept out (a downloads folder that cannot
// be written, a file of the pack that cannot be read, a disk that failed a write while it had room), which are not read
// again while neither the download nor that place changes. Refusals that hang on something else (the free space, the
// packs already installed) are not kept: those are checked anew. Message thread.

namespace zent {

class RefusedDownloads {
public:
    /// Reads what earlier starts refused. A file that is missing or cannot be read remembers nothing.
    explicit RefusedDownloads(const Logging& log);

    /// Whether this download was refused and has not changed since, nor has the place that kept it out; the log then
    /// says so, of the first few by name and of the rest in one line as `save` is called, since a downloads folder may
    /// keep hundreds.
    bool is_still_refused(const juce::File& download);

    /// After an import of `download`: it is remembered when it was refused for what it holds, or for the place given,
    /// and else forgotten.
    void note(const juce::File& download, bool is_refused_for_good, const juce::File& place = {});

    /// Writes the memory when it changed, without the downloads that are gone. The log says when it cannot.
    void save();

    /// How many still refused downloads the log names one by one at a start.
    static constexpr int MAX_NAMED = 3;

private:
    struct Place {
        juce::File file;
        PlaceStamp stamp;
    };
    struct Refused {
        FileStamp stamp;
        std::optional<Place> place;
    };

    const Logging& log;
    std::map<juce::String, Refused> refused; ///< By the download's path below the downloads folder.
    bool is_changed = false;
    int num_still_refused = 0;
    juce::File first_unnamed; ///< The first still refused download past those named.
};

} // namespace zent
