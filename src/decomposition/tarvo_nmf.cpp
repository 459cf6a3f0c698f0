/*
 * Splits a sound into layers by non-negative matrix factorisation. `decompose` pads the sound,
 * transforms its channels, and has `factorise` fit the stacked magnitudes with W H. Each component
 * then becomes a lane source: `resynthesise` masks the original spectra with the component's
 * share, and its row of H becomes the activation. The channels share one H, so a component has the
 * same timing in both and differs in its templates. `reach` is asked before each iteration and
 * each component, and a false answer ends the run.
 */
#include "decomposition/tarvo_nmf.h"

#include "core/array_helpers.h"
#include "decomposition/audio_import.h"
#include "decomposition/eigen_conversions.h"
#include "decomposition/factorisation.h"
#include "decomposition/nmf_sweep.h"
#include "decomposition/timbre_colour.h"

#include <cmath>
#include <vector>

namespace zent {
namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 1;

/// Silence before and after the sound, so that no frame that matters is cut off.
constexpr int MARGIN_SAMPLES = 2 * Stft::FRAME_LENGTH;
// The same margin counted in frames, 2048 / 512 = 4, so that activations and samples are trimmed
// alike.
constexpr int MARGIN_FRAMES = MARGIN_SAMPLES / Stft::HOP;

// The error may change little early on, so the tolerance is not heeded before this many
// iterations. A smaller `max_iterations` still ends the loop sooner.
constexpr int MIN_ITERATIONS = 12;
constexpr int ITERATIONS_PER_LOG_LINE = 5;

/// The progress bar counts the resynthesis in iterations too.
constexpr int STEPS_PER_COMPONENT = 2;
// Leaves room for the resynthesis: with 6 components and 200 iterations the last step reported is
// 200 + 2 * 5 = 210, of 215.
constexpr int STEPS_AFTER_ITERATIONS = 15;

/// Makes each template sum to 1, without changing W H.
void normalise_templates(Eigen::MatrixXf& w, Eigen::MatrixXf& h) {
    for (Eigen::Index component = 0; component < w.cols(); ++component) {
        // The sum is taken before the column changes, as the row needs it too: a sum of 4 divides
        // the column by 4 and multiplies the row by 4. A nearly empty template is left alone,
        // which avoids a division by about 0.
        if (const float sum = w.col(component).sum(); sum > NMF_GUARD) {
            w.col(component) /= sum;
            h.row(component) *= sum;
        }
    }
}

juce::Array<int> order_by_peak_bin(const Eigen::MatrixXf& w) {
    juce::Array<float> peak_bins;
    for (const auto& column : w.colwise()) {
        // The remainder drops the channel: in a stereo template, row 513 + 40 is bin 40 of the
        // left channel and sorts together with row 40 of the right.
        const auto peak_row = std::max_element(column.begin(), column.end()) - column.begin();
        peak_bins.add(static_cast<float>(peak_row % Stft::BINS));
    }
    return argsort(peak_bins);
}

} // namespace

/// The spectra of a sound's channels, and the factors of their magnitudes.
struct TarvoNMF::Analysis {
    int num_channels() const { return static_cast<int>(spectra.size()); }

    /// The right channel's rows lie above the left's.
    int first_row(int channel) const { return (num_channels() - 1 - channel) * Stft::BINS; }

    auto templates_of(int channel) const { return w.middleRows(first_row(channel), Stft::BINS); }

    // One matrix for all channels, which is what ties them to common activations. It relies on all
    // spectra having as many frames as the left one.
    Eigen::MatrixXf stack_magnitudes() const {
        Eigen::MatrixXf v(num_channels() * Stft::BINS, spectra[LEFT].cols);
        for (int channel = 0; channel < num_channels(); ++channel)
            v.middleRows(first_row(channel), Stft::BINS) = to_eigen(magnitudes(spectra[channel]));
        return v;
    }

    std::vector<ComplexSpecMatrix> spectra;
    Eigen::MatrixXf w;
    Eigen::MatrixXf h;
};

TarvoNMF::TarvoNMF(int log_instance, int components, float tolerance, int max_iterations)
    : log(log_instance), components(components), tolerance(tolerance), max_iterations(max_iterations) {}

std::optional<StereoSamples> read_for_decomposition(const juce::File& file) {
    auto sound = read_recording(file, RecordingRate::BOUNDED);
    // Runs only for a sound that was read, so a refused file is returned as nothing.
    if (sound && !sound->is_stereo())
        sound->right = sound->left;
    return sound;
}

StereoSamples pad_for_decomposition(const StereoSamples& sound) {
    return sound.pad_to_multiple(Stft::HOP).pad_both_ends(MARGIN_SAMPLES);
}

bool TarvoNMF::decompose_file(const juce::File& file) {
    const auto sound = read_for_decomposition(file);
    if (!sound) {
        log.error("Can't decompose " + file.getFullPathName() + ": it holds no usable audio.");
        return false;
    }
    remark = describe_what_is_used(file, *sound, "its six layers stay black");
    return decompose(*sound, file.getFullPathName());
}

bool TarvoNMF::decompose(const StereoSamples& sound, const juce::String& path) {
    // The factors of silent bins decay through the denormal range.
    const juce::ScopedNoDenormals no_denormals;
    clear_results();

    const bool stereo = sound.is_stereo();
    const auto padded = pad_for_decomposition(sound);
    Analysis analysis;
    analysis.spectra.push_back(stft.forward(padded.left));
    if (stereo)
        analysis.spectra.push_back(stft.forward(padded.right));
    if (!factorise(analysis))
        return false;

    const float pitch_hz = estimate_origin_pitch(padded, &log);
    const float strongest = analysis.h.maxCoeff();
    // One scale for all components, so their levels relative to each other survive and the highest
    // value is 1. A silent H is divided by 1 instead of 0. `analysis.h` itself stays unscaled,
    // because the masks need it to match W.
    const Eigen::MatrixXf activations = analysis.h / (strongest > 0.0f ? strongest : 1.0f);
    const juce::String origin = "Created through decomposition" + (stereo ? "" : " of file '" + path + "'");

    for (const int component : order_by_peak_bin(analysis.w)) {
        // `results.size()` is the number of components finished so far. When the run stops here,
        // those already stay in `results`.
        if (!reach(max_iterations + STEPS_PER_COMPONENT * results.size()))
            return false;

        const auto colour = timbre_colour(to_array(analysis.templates_of(LEFT).col(component)), sound.sample_rate);
        results.add(std::make_shared<LaneSrc>(
            LaneSrcDesc(path, origin, sound.sample_rate, pitch_hz, stereo, colour, colour),
            StereoSamples(resynthesise(analysis, LEFT, component),
                          stereo ? resynthesise(analysis, RIGHT, component) : juce::Array<float>(), sound.sample_rate),
            Activation(trim_both_ends(row_to_array(activations, component), MARGIN_FRAMES))));
    }
    log.write("computed " + juce::String(results.size()) + " layers from audio.");
    return true;
}

bool TarvoNMF::factorise(Analysis& analysis) {
    const int rows = analysis.num_channels() * Stft::BINS;
    const int frames = analysis.spectra[LEFT].cols;
    NmfRandom random;
    const auto start_w = random.next_matrix(rows, components);
    const auto start_h = random.next_matrix(components, frames);
    Factorisation factorisation(analysis.stack_magnitudes(), start_w, start_h);
    log.write("Decompose: f=" + juce::String(frames) + " b=" + juce::String(rows) + " k=" + juce::String(components) +
              (analysis.num_channels() > 1 ? " stereo" : "mono"));

    // With an error that can't be negative, this makes the first relative change greater than 1,
    // so that it never looks converged.
    float previous_error = -1.0f;
    for (iterations = 0; iterations < max_iterations;) {
        if (!reach(iterations))
            return false;

        last_error = factorisation.iterate();
        // An error of 0 counts as no change, which avoids a division by 0 and lets a perfect fit
        // stop the loop.
        last_change = last_error > 0.0f ? std::abs(last_error - previous_error) / last_error : 0.0f;
        previous_error = last_error;
        if (iterations % ITERATIONS_PER_LOG_LINE == 0)
            log.write(juce::String(iterations) + ": " + juce::String(last_error) + "   " + juce::String(last_change) +
                      "   " + juce::String(tolerance));
        // Incremented before the test, so `iterations` is the number completed. With a tolerance
        // of 0.0005, a fall from 100.04 to 100 is a change of 0.0004 and ends the loop from the
        // twelfth iteration on.
        if (++iterations >= MIN_ITERATIONS && last_change < tolerance)
            break;
    }

    analysis.w = factorisation.templates();
    analysis.h = factorisation.activations();
    normalise_templates(analysis.w, analysis.h);
    return true;
}

/// A component gets, of every value of the spectrogram, the share that it has of W H there.
juce::Array<float> TarvoNMF::resynthesise(const Analysis& analysis, int channel, int component) {
    const auto w = analysis.templates_of(channel);
    // A row-major copy, so that the walk over the frames of one component below reads neighbouring
    // values.
    const RowMajorMatrix h = analysis.h;
    auto spectra = analysis.spectra[channel];
    Eigen::RowVectorXf modelled;
    for (int bin = 0; bin < spectra.rows; ++bin) {
        // W H for this bin in all frames, computed once per row to serve as the divisor.
        modelled.noalias() = w.row(bin) * h;
        // The factor is real and so keeps the phase. If the component models 3 of a total of 4, it
        // gets 0.75 of the value. The shares of all components add up to just under 1, and the
        // guard gives 0 where nothing is modelled.
        for (int frame = 0; frame < spectra.cols; ++frame)
            spectra(bin, frame) *= w(bin, component) * h(component, frame) / (modelled[frame] + NMF_GUARD);
    }
    return trim_both_ends(stft.inverse(spectra), MARGIN_SAMPLES);
}

bool TarvoNMF::reach(int step) {
    if (watcher == nullptr)
        return true;
    // Progress is reported before the question, so the watcher hears of a step even when it then
    // stops the run.
    watcher->set_progress(static_cast<double>(step) / (max_iterations + STEPS_AFTER_ITERATIONS));
    return !watcher->should_stop();
}

} // namespace zent
