#include "decomposition/audio_import.h"

#include "core/audio_file_import.h"
#include "core/fft.h"
#include "core/pitch_detector.h"
#include "decomposition/bounded_rate.h"
#include "decomposition/timbre_colour.h"

#include <algorithm>
#include <cmath>

namespace zent {
namespace {

constexpr float MIN_LENGTH_S = 0.5f;
constexpr float MAX_LENGTH_S = 30.0f;
constexpr float FADE_OUT_S = 0.01f;

/// The padding follows the file's rate, so with no bound a tiny file could ask for gigabytes.
constexpr double MIN_SAMPLE_RATE = 1'000.0;
constexpr double MAX_SAMPLE_RATE = 1'000'000.0;

constexpr int MIN_FFT_ORDER = 8;

bool is_usable(int num_samples, double sample_rate) {
    return num_samples > 0 && sample_rate >= MIN_SAMPLE_RATE && sample_rate <= MAX_SAMPLE_RATE;
}

StereoSamples fit_length(StereoSamples sound) {
    sound.pad_to_length(MIN_LENGTH_S);
    sound.cut_and_fade(MAX_LENGTH_S, FADE_OUT_S);
    return sound;
}

/// Of the whole sound at once, without a window.
juce::Array<float> magnitude_spectrum(const juce::Array<float>& samples) {
    int order = MIN_FFT_ORDER;
    while ((1 << order) < samples.size())
        ++order;

    RealFft fft(order);
    std::copy(samples.begin(), samples.end(), fft.samples().begin());
    fft.forward();
    juce::Array<float> magnitudes;
    magnitudes.ensureStorageAllocated(static_cast<int>(fft.bins().size()));
    for (const auto bin : fft.bins())
        magnitudes.add(std::abs(bin));
    return magnitudes;
}

} // namespace

std::optional<StereoSamples> read_recording(const juce::File& file, RecordingRate rate) {
    StereoSamples sound;
    if (!sound.read_audio_file(file, MAX_LENGTH_S) || !is_usable(sound.left.size(), sound.sample_rate))
        return std::nullopt;
    // Before the fade, which the low-pass would delay past the end.
    if (rate == RecordingRate::BOUNDED)
        sound = at_bounded_rate(std::move(sound));
    return fit_length(std::move(sound));
}

juce::String describe_what_is_used(const juce::File& file, const StereoSamples& sound, const juce::String& black) {
    const auto is_silent = [](const juce::Array<float>& samples) {
        return std::all_of(samples.begin(), samples.end(), [](float sample) { return sample == 0.0f; });
    };
    const bool silent = is_silent(sound.left) && is_silent(sound.right);
    // Against the file's own length: what was read stops at the cut, so a file of just that length was not cut.
    const bool is_cut = audio_file_seconds(file) > MAX_LENGTH_S;
    const auto silence =
        juce::String(is_cut ? " in the first " + juce::String(juce::roundToInt(MAX_LENGTH_S)) + " s" : "") + ": " +
        black + ".";
    const int channels = count_audio_file_channels(file);
    const auto name = file.getFileName();
    if (channels > 2)
        return "Only the first two of the " + juce::String(channels) + " channels of " + name + " are used" +
               (silent ? ", and they are silent" + silence : ".");
    return silent ? name + " is silent" + silence : juce::String();
}

float quantize_to_semitone(float frequency_hz, float reference_hz) {
    // The boundary between two notes lies a hundredth of a semitone below their middle.
    const float note = std::round(12.0f * std::log(frequency_hz / reference_hz) / std::log(2.0f) + 69.01f);
    return reference_hz * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float estimate_origin_pitch(const StereoSamples& sound, const Logging* log) {
    const auto estimate = analyse_pitch(sound.left, sound.right, sound.sample_rate);
    if (log != nullptr)
        log->write(describe(estimate));
    return quantize_to_semitone(static_cast<float>(estimate.hz));
}

LaneSrc import_lane_src_from_audio_file(const juce::File& file, const Logging* log) {
    const AudioFileImport audio(file, MAX_LENGTH_S);
    if (!audio.loaded || !is_usable(audio.num_samples, audio.sample_rate))
        return {};

    auto sound = fit_length(audio.to_stereo_samples(MAX_LENGTH_S));
    constexpr auto ORIGIN = "Imported from an audio file.";
    LaneSrcDesc desc(file.getFullPathName(), ORIGIN, sound.sample_rate, estimate_origin_pitch(sound, log),
                     sound.is_stereo(), timbre_colour(magnitude_spectrum(sound.left), sound.sample_rate), {});
    // The constructor keeps neither text. The path names the source's file until the source enters the state.
    desc.src_filename = file.getFullPathName();
    desc.origin_description = ORIGIN;
    Activation loudness(sound.amplitude_envelope());
    return {std::move(desc), std::move(sound), std::move(loudness)};
}

} // namespace zent
