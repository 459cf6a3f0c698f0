#include "patches/packs/pack_plan.h"

#include "storage/file_names.h"

namespace zent {

juce::File set_aside_name(const juce::File& download) {
    return download.getSiblingFile(download.getFileName() + INSTALLED_SUFFIX);
}

juce::File place_in_pack(const juce::File& pack_folder, const juce::StringArray& steps) {
    auto place = pack_folder;
    for (const auto& step : steps) {
        place = child_file(place, step);
        if (place == juce::File() || place.isSymbolicLink())
            return {};
    }
    return place;
}

} // namespace zent
