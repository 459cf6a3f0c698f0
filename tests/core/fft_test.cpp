#include "core/fft.h"
#include "support/recordings.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <thread>

namespace zent {
namespace {

using Complexes = std::vector<std::complex<float>>;

/// A real recording, its two channels in turn, from a second into it, cut or repeated to `size` samples.
std::vector<float> recorded(int size) {
    static const auto sound = long_recording(24.0, 44100.0);
    std::vector<float> samples(static_cast<size_t>(size));
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto& channel = i % 2 == 0 ? sound.left : sound.right;
        samples[i] = channel[static_cast<int>((44100 + i / 2) % static_cast<size_t>(channel.size()))];
    }
    return samples;
}

template <typename Value>
double norm(std::span<const Value> values) {
    double sum = 0.0;
    for (const auto value : values)
        sum += std::norm(std::complex<double>(value));
    return std::sqrt(sum);
}

/// The distance between two results, against the size of the one that JUCE's own transform gave. Float rounding in a
/// transform of 2^order points grows with the order; both transforms come within 2 ulps of each other at all orders.
template <typename Value>
void expect_close(std::span<const Value> result, std::span<const Value> expected, int order) {
    ASSERT_EQ(result.size(), expected.size());
    std::vector<std::complex<double>> difference;
    for (size_t i = 0; i < result.size(); ++i)
        difference.push_back(std::complex<double>(result[i]) - std::complex<double>(expected[i]));
    const double relative = norm(std::span<const std::complex<double>>(difference)) / norm(expected);
    EXPECT_LE(relative, order * std::numeric_limits<float>::epsilon()) << "order " << order;
}

class FftOrder : public testing::TestWithParam<int> {};

TEST_P(FftOrder, RealTransformsGiveWhatJuceGaveToWithinRounding) {
    const int order = GetParam(), size = 1 << order;
    const auto samples = recorded(size);
    const juce::dsp::FFT juce_fft(order);
    std::vector<float> juce_work(samples);
    juce_work.resize(2 * static_cast<size_t>(size));
    juce_fft.performRealOnlyForwardTransform(juce_work.data(), true);
    const std::span juce_bins(reinterpret_cast<const std::complex<float>*>(juce_work.data()), size / 2 + 1);

    RealFft fft(order);
    ASSERT_EQ(fft.size(), size);
    std::ranges::copy(samples, fft.samples().begin());
    fft.forward();
    expect_close<std::complex<float>>(fft.bins(), juce_bins, order);
    EXPECT_TRUE(std::ranges::equal(fft.samples(), samples)) << "the forward transform keeps its input";

    PreciseRealFft precise(order);
    ASSERT_EQ(precise.size(), size);
    std::ranges::copy(samples, precise.samples().begin());
    precise.forward();
    const Complexes precise_bins(precise.bins().begin(), precise.bins().end());
    expect_close<std::complex<float>>(precise_bins, juce_bins, order);

    // Back from a spectrum that is not that of the samples, with parts that a real signal's spectrum lacks.
    Complexes altered(juce_bins.begin(), juce_bins.end());
    for (size_t bin = 0; bin < altered.size(); ++bin)
        altered[bin] *= std::polar(1.0f / (1.0f + static_cast<float>(bin % 7)), 0.3f * static_cast<float>(bin));
    std::ranges::fill(juce_work, 0.0f);
    std::ranges::copy(altered, reinterpret_cast<std::complex<float>*>(juce_work.data()));
    juce_fft.performRealOnlyInverseTransform(juce_work.data());

    std::ranges::copy(altered, fft.bins().begin());
    fft.inverse();
    expect_close<float>(fft.samples(), std::span(juce_work).first(static_cast<size_t>(size)), order);
}

TEST_P(FftOrder, ComplexTransformGivesWhatJuceGaveToWithinRounding) {
    const int order = GetParam(), size = 1 << order;
    const auto samples = recorded(2 * size);
    const std::span input(reinterpret_cast<const std::complex<float>*>(samples.data()), static_cast<size_t>(size));
    Complexes expected(input.size());
    juce::dsp::FFT(order).perform(input.data(), expected.data(), false);

    ComplexFft fft(order);
    ASSERT_EQ(fft.size(), size);
    std::ranges::copy(input, fft.input().begin());
    fft.forward();
    expect_close<std::complex<float>>(fft.output(), expected, order);
    EXPECT_TRUE(std::ranges::equal(fft.input(), input)) << "the transform keeps its input";
}

// The smallest orders, and every order that the project transforms at: the STFT's 10, the pitch's 13 to 17 (with one
// more for each doubling of the rate above 64 kHz, up to 1 MHz), a period's spectrum from 8 to 17, homogenizing's 8 to
// 20 and the colour's spectrum of a whole sound, at 8 to 23 for up to 30 s at 192 kHz.
INSTANTIATE_TEST_SUITE_P(Fft, FftOrder, testing::Range(1, 24));

TEST(Fft, TransformsMadeAndRunOnManyThreadsAtOnceGiveTheSameResults) {
    constexpr int ORDER = 12;
    const auto samples = recorded(1 << ORDER);
    RealFft alone(ORDER);
    std::ranges::copy(samples, alone.samples().begin());
    alone.forward();
    const Complexes expected(alone.bins().begin(), alone.bins().end());

    constexpr int NUM_THREADS = 8;
    std::vector<int> mismatches(NUM_THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < NUM_THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // Other sizes too, so that plans are made while others run.
                RealFft other(ORDER - 1 - (t + round) % 6);
                RealFft fft(ORDER);
                std::ranges::copy(samples, fft.samples().begin());
                fft.forward();
                other.forward();
                mismatches[static_cast<size_t>(t)] += !std::ranges::equal(fft.bins(), expected);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(NUM_THREADS, 0));
}

} // namespace
} // namespace zent
