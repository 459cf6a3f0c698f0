#pragma once

#include "core/log.h"
#include "lanes/lane_src.h"
#include "storage/search_folder_index.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace zent {

/// Finds lane-source files by their identifier, reads them and writes them. Any thread but the audio thread.
class LaneSrcResolver : public Logging {
public:
    enum class StoreResult {
        NO_SAMPLES, ///< There was nothing to store.
        IN_FILE,    ///< `find_file` finds a file that has been read back with this very source in it.
        FAILED      ///< The caller has to keep the samples.
    };

    explicit LaneSrcResolver(const Logging& owner);

    void add_search_folder(const juce::File& folder, bool is_storage_dir);
    bool has_search_folder(const juce::File& folder) const;
    /// The user's lane-source folder is still searched, after all others, since files may be stored there.
    void clear_search_folders();

    void set_storage_dir(const juce::File& folder);
    /// The user's lane-source folder when no storage folder is set or it is gone.
    juce::File get_storage_dir() const;

    /// The path of the source's file, or an empty text.
    juce::String find_file(const LaneSrcDesc& desc);
    /// The source as read from its file. The given source when it needs no file, or no good file is found.
    std::shared_ptr<LaneSrc> resolve(const std::shared_ptr<LaneSrc>& source);
    /// Sees to it that a file holds the source. An existing file is never overwritten. A new file is named after the
    /// recording the source was imported from, when its path is given.
    StoreResult store(const std::shared_ptr<LaneSrc>& source, const juce::String& recording_path = {});

private:
    /// Tells whether a file has changed, without reading it.
    struct FileStamp {
        juce::File file;
        std::int64_t size;
        std::filesystem::file_time_type modified;

        explicit FileStamp(const juce::File& stamped);
        bool operator==(const FileStamp&) const = default;
    };

    /// The outcome of comparing a file with a source, kept so that not every save reads all files again.
    struct Comparison {
        FileStamp stamp;
        std::weak_ptr<const LaneSrc> source;
        bool is_equal;
    };

    juce::File look_up(const LaneSrcDesc& desc);
    bool file_holds(const juce::File& file, const std::shared_ptr<LaneSrc>& source);
    void remember(Comparison comparison);

    mutable std::recursive_mutex mutex;
    SearchFolderIndex index;
    SearchFolderIndex user_folder_index;
    juce::File storage_dir;
    std::vector<Comparison> comparisons;
};

} // namespace zent
