/*
 * Smears a mono input with a convolution response loaded from the resources, and widens it to
 * stereo by blending a delayed copy into the right channel. The constructor loads the response,
 * and `prepare` must set the rate and size the delay line before `process` runs.
 */
#include "effects/shimmer/conv.h"

#include "core/resources.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace zent {

namespace {

constexpr float PREDELAY_MS = 20.0f;

/// JUCE normalises a response to a low level.
constexpr float MAKE_UP_GAIN = 6.0f;

} // namespace

ImpulseResponse load_impulse_response() {
    const auto bytes = find_resource("wn_short_wav");
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(
        formats.createReaderFor(std::make_unique<juce::MemoryInputStream>(bytes.data(), bytes.size(), false)));
    // Without a readable resource the caller gets an empty response instead of a failure.
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> samples(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    reader->read(&samples, 0, samples.getNumSamples(), 0, true, true);
    return {std::move(samples), reader->sampleRate};
}

Conv::Conv() {
    using Convolution = juce::dsp::Convolution;
    auto response = load_impulse_response();
    convolution.loadImpulseResponse(std::move(response.samples), response.sample_rate, Convolution::Stereo::no,
                                    Convolution::Trim::no, Convolution::Normalise::yes);
}

void Conv::prepare(double new_sample_rate) {
    if (new_sample_rate == sample_rate)
        return;

    sample_rate = new_sample_rate;
    // The delay in samples: 20 ms at 48000 Hz gives 960.
    predelay.apply(static_cast<float>(PREDELAY_MS * sample_rate * 0.001));
    predelay_line.resize(sample_rate, PREDELAY_MS);
    // This also installs the response, if JUCE's loader thread has not got to it yet.
    convolution.prepare({sample_rate, MAX_BLOCK_SIZE, 1});
    reset();
}

void Conv::reset() {
    predelay_line.clear();
    convolution.reset();
}

void Conv::process(const ChannelBuffer& input, StereoBuffer& output, int n) {
    // The convolution replaces its block in place, so it works on a copy and leaves the input for
    // the dry share. `n` must not exceed the `MAX_BLOCK_SIZE` that the convolution was prepared
    // for.
    copy_channel(scratch, input, n);
    juce::dsp::AudioBlock<float> block(&scratch.data, 1, static_cast<size_t>(n));
    convolution.process(juce::dsp::ProcessContextReplacing<float>(block));

    const float wet_share = std::clamp(wet, 0.0f, 1.0f);
    const float width01 = std::clamp(width, 0.0f, 1.0f);
    // The squares of the two gains add up to 1, which keeps the power about even for unrelated
    // signals: a width of 0.25 gives 0.5 delayed and about 0.87 direct.
    const float delayed_gain = std::sqrt(width01);
    const float direct_gain = std::sqrt(1.0f - width01);

    for (int i = 0; i < n; ++i) {
        // With a wet share of 0.25, the input counts 0.75 and the convolved sample 0.25 * 6 = 1.5.
        const float smeared = input[i] * (1.0f - wet_share) + wet_share * (scratch[i] * MAKE_UP_GAIN);
        output.left[i] = output.right[i] = smeared;
        if (width01 > 0.0f) {
            output.right[i] = predelay_line.read(predelay) * delayed_gain + smeared * direct_gain;
            predelay_line.write(smeared);
        }
    }
}

} // namespace zent
