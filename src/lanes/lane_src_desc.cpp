#include "lanes/lane_src_desc.h"

#include "storage/file_names.h"
#include "vocabulary/product.h"

namespace zent {
namespace {

constexpr int UUID_LENGTH = 32;
/// JUCE cuts names of more than 128 characters, which would cost the identifier at their end.
constexpr int MAX_BASE_NAME_LENGTH = 80;

} // namespace

LaneSrcDesc::LaneSrcDesc(const juce::String& /*file_name*/, const juce::String& /*description*/, double sample_rate,
                         double pitch, bool is_stereo, juce::Colour colour, juce::Colour colour_b)
    : uuid(juce::Uuid().toString()), creation_date(juce::Time::getCurrentTime().toString(true, true, true, true)),
      origin_sample_rate(sample_rate), origin_pitch(pitch), origin_is_stereo(is_stereo), clr(colour), clr_b(colour_b) {}

juce::File LaneSrcDesc::get_file_in_dir(const juce::File& folder) const {
    if (uuid.length() != UUID_LENGTH || !uuid.containsOnly("0123456789abcdef") || !folder.isDirectory())
        return {};

    // The path may come from another platform.
    const auto base = src_filename.substring(src_filename.lastIndexOfAnyOf("/\\") + 1)
                          .replaceCharacter('.', '_')
                          .substring(0, MAX_BASE_NAME_LENGTH);
    const auto name = base.isEmpty() ? uuid : base + "_" + uuid;
    return child_file(folder, juce::File::createLegalFileName(name + LANE_SRC_EXTENSION));
}

} // namespace zent
