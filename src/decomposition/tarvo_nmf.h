#pragma once

#include "core/log.h"
#include "decomposition/stft.h"
#include "lanes/lane_src.h"

#include <memory>
#include <optional>

namespace zent {

/// Whoever waits for a decomposition. It is called on the thread that decomposes.
class IDecompositionProgress {
public:
    virtual ~IDecompositionProgress() = default;
    virtual void set_progress(double progress01) = 0;
    virtual bool should_stop() const = 0;
};

using LaneSources = juce::Array<std::shared_ptr<LaneSrc>>;

/// A file's sound as `TarvoNMF::decompose_file` decomposes it: at the bounded rate, and a mono file as two equal
/// channels. Nothing where `read_recording` refuses the file.
std::optional<StereoSamples> read_for_decomposition(const juce::File& file);

/// The sound with the silence that a decomposition adds before and after it, which is what its pitch is taken from.
StereoSamples pad_for_decomposition(const StereoSamples& sound);

/// Splits a sound into lane sources that add up to it, by factorising its spectrogram into spectral templates and
/// their activations. One thread at a time, and not the audio thread.
class TarvoNMF {
public:
    explicit TarvoNMF(int log_instance, int components = 6, float tolerance = 0.0005f, int max_iterations = 200);

    /// The watcher outlives the run.
    void attach_window(IDecompositionProgress& window) { watcher = &window; }

    /// A mono file is decomposed as two equal channels, and one above 48 kHz at a bounded rate. False if the file was
    /// refused or the run was stopped.
    bool decompose_file(const juce::File& file);

    /// `path` only describes the sound. False if the run was stopped.
    bool decompose(const StereoSamples& sound, const juce::String& path);

    void clear_results() { results.clear(); }

    /// After a run that returned true: a source for each component, that with the lowest spectral peak first.
    LaneSources results;
    /// After `decompose_file`: what the user is to be told of the file beyond its lanes, as `describe_what_is_used`
    /// gives it.
    juce::String remark;

    float last_error = -1.0f;
    float last_change = -1.0f; ///< Of the error, relative to it.
    int iterations = 0;

private:
    struct Analysis;

    bool factorise(Analysis& analysis);
    juce::Array<float> resynthesise(const Analysis& analysis, int channel, int component);

    /// Reports the progress, counted in iterations. False if the run must stop.
    bool reach(int step);

    Logging log;
    Stft stft;
    const int components;
    const float tolerance;
    const int max_iterations;
    IDecompositionProgress* watcher = nullptr;
};

} // namespace zent
