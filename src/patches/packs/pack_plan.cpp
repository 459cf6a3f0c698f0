/*
 * Turns path steps into places below a pack's folder, and names a download for the time of its
 * install. Both walks end with an empty file at the first step that child_file refuses; only
 * place_in_pack also asks the disk about links.
 */
#include "patches/packs/pack_plan.h"

#include "patches/packs/file_moves.h"
#include "storage/file_names.h"

#include <filesystem>

namespace zent {

juce::File set_aside_name(const juce::File& download) {
    return download.getSiblingFile(download.getFileName() + INSTALLED_SUFFIX);
}

juce::File path_in_pack(const juce::File& pack_folder, const juce::StringArray& steps) {
    auto place = pack_folder;
    for (const auto& step : steps)
        if (place = child_file(place, step); place == juce::File())
            return {};
    return place;
}

juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps) {
    namespace fs = std::filesystem;
    auto place = pack_folder;
    bool may_exist = true; // Below a step that is missing, nothing is, links neither.
    for (const auto& step : steps) {
        place = child_file(place, step);
        if (place == juce::File())
            return {};
        if (may_exist) {
            std::error_code error;
            // Looks at the entry itself and not at what it points to, so a dangling link is
            // refused too.
            const auto status = fs::symlink_status(to_path(place), error);
            if (fs::is_symlink(status))
                return {};
            may_exist = status.type() != fs::file_type::not_found;
        }
    }
    return place;
}

} // namespace zent
