/*
 * Derives a colour from a spectrum: the hue by comparison with a shared list of prototypes, the
 * saturation from how tonal the spectrum is, and the value from its brightness. The prototypes are
 * read from a resource on first use.
 */
#include "decomposition/timbre_colour.h"

#include "core/log.h"
#include "core/resources.h"
#include "core/spectrum.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zent {
namespace {

constexpr float GREY_FLATNESS = 0.25f;
constexpr float SATURATION_CURVE = 30.0f;
constexpr float FULL_VALUE_BRIGHTNESS = 0.7f;
constexpr float MAX_VALUE = 0.9f;

const HueList& prototypes() {
    static std::once_flag loaded;
    // Threads that arrive during the first call wait here until the list is filled, so none sees
    // it half read.
    std::call_once(loaded, [] {
        const auto bytes = find_resource("protos_bin");
        juce::MemoryInputStream stream(bytes.data(), bytes.size(), false);
        shared_hue_list->read(stream);
        LogFile::static_write("Read binary with " + juce::String(shared_hue_list->hues.size()) + " prototypes.");
    });
    return *shared_hue_list;
}

float saturation_of(const juce::Array<float>& spectrum) {
    const float noisiness = std::clamp(tonal_ratio(spectrum) / GREY_FLATNESS, 0.0f, 1.0f);
    // Falls from 1 at noisiness 0 to 0 at noisiness 1, steeply at first. At 0.1 it is 1 - ln 4 /
    // ln 31, about 0.6, and the fourth power makes that a saturation of about 0.13.
    const float purity = 1.0f - std::log(1.0f + noisiness * SATURATION_CURVE) / std::log(1.0f + SATURATION_CURVE);
    return std::clamp(std::pow(purity, 4.0f), 0.0f, 1.0f);
}

} // namespace

juce::Colour timbre_colour(const juce::Array<float>& spectrum, double sample_rate) {
    const float hue = prototype_hue(spectrum, sample_rate, prototypes());
    const float value = MAX_VALUE * raised_cosine(spectral_brightness(spectrum, sample_rate), FULL_VALUE_BRIGHTNESS);
    return {hue, saturation_of(spectrum), value, 1.0f};
}

} // namespace zent
