/*
 * Checks a short-time Fourier transform and a matrix factorisation of spectrograms. The transform
 * must give back its input, directly and after a detour through magnitudes and phases, and must
 * put a tone in the right bin. The factorisation runs beside a plain reference from the same
 * starting matrices, and after fifty iterations the error and both factors must agree.
 */
#include "decomposition/factorisation.h"

#include "support/audio_files.h"
#include "support/decomposition/reference_nmf.h"
#include "support/recordings.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

TEST(Stft, ReturnsItsInputAlsoThroughMagnitudesAndPhases) {
    juce::Random random(1);
    juce::Array<float> input;
    for (int i = 0; i < 5000; ++i)
        input.add(random.nextFloat() * 2.0f - 1.0f);

    Stft stft;
    const auto spectra = stft.forward(input);
    for (const auto& form : {spectra, from_polar(from_eigen(to_eigen(magnitudes(spectra))), phases(spectra))}) {
        const auto output = stft.inverse(form);
        ASSERT_EQ(output.size(), 12 * 512);
        // The output is 6144 samples long for 5000 of input. juce::Array returns 0 for an index
        // past its end, so the last 1144 samples are checked to be silent.
        for (int i = 0; i < output.size(); ++i)
            ASSERT_NEAR(output[i], input[i], 1e-5f) << i;
    }
}

TEST(Stft, CountsFramesAndFindsATone) {
    Stft stft;
    EXPECT_EQ(stft.forward(nullptr, 0).cols, 2);

    Eigen::Index peak_bin = 0;
    to_eigen(magnitudes(stft.forward(make_sine(1000, 4800, 48000)))).col(4).maxCoeff(&peak_bin);
    // A 1024-point transform has 513 bins, 46.875 Hz apart at 48 kHz, which puts 1000 Hz at 21.33.
    EXPECT_EQ(peak_bin, 21);
}

TEST(Factorisation, StartsFromFixedValues) {
    NmfRandom random;
    for (const int draw : {13389, 19502, 20891})
        EXPECT_EQ(random.next(), draw);

    const auto w = NmfRandom().next_matrix(513, 6);
    EXPECT_TRUE(w.col(0).head<3>().isApprox(Eigen::Vector3f(0.18279f, 0.19035f, 0.27513f), 5e-5f))
        << w.col(0).head<3>();
}

TEST(Factorisation, EveryInstructionSetMatchesTheTextbookForm) {
    const juce::ScopedNoDenormals no_denormals;
    StereoSamples sound;
    ASSERT_TRUE(sound.read_audio_file(recording_file("ambi_choir")));
    sound.cut_and_fade(0.6f, 0.0f);

    for (const bool both_channels : {false, true}) {
        const auto v = spectrogram_of(sound, both_channels);
        ASSERT_NE(v.cols() % 4, 0) << "the frames are meant to need padding";
        NmfRandom random;
        const auto w = random.next_matrix(v.rows(), 6);
        const auto h = random.next_matrix(6, v.cols());
        const auto run = [](auto& nmf) {
            // Counts from 1, so 49 iterations run here and the fiftieth gives the error.
            for (int i = 1; i < 50; ++i)
                nmf.iterate();
            return nmf.iterate();
        };
        ReferenceNmf reference{v, w, h};
        const float error = run(reference);

        for (const auto instructions : {InstructionSet::SSE2, best_instruction_set()}) {
            SCOPED_TRACE(testing::Message() << v.rows() << " rows, set " << static_cast<int>(instructions));
            Factorisation fast(v, w, h, instructions);
            EXPECT_NEAR(run(fast), error, 1e-3f * error);
            EXPECT_TRUE(fast.templates().isApprox(reference.w, 1e-3f));
            EXPECT_TRUE(fast.activations().isApprox(reference.h, 1e-3f));
        }
    }
}

} // namespace
} // namespace zent
