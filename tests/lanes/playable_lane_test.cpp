/*
 * Checks how a lane's samples are rebuilt from the peaks of their spectrum and then mixed with the
 * source into what is played. The expected sound comes from a slow, direct form of the same
 * arithmetic, run through either of two transforms and compared within a bound for rounding.
 * Further tests stop the work through the callback that the jobs poll, and check which results are
 * kept, dropped or computed again. The last group goes through the manager, from source, envelope
 * and timbre parameters to the finished lane.
 */
#include "lanes/homo_lane.h"

#include "core/array_helpers.h"
#include "core/fft.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_rig.h"
#include "support/lanes/lane_sources.h"
#include "support/log_tail.h"
#include "support/recordings.h"

#include <gmock/gmock.h>

#include <mutex>
#include <numbers>
#include <optional>
#include <set>

namespace zent {
namespace {

using namespace testing;

constexpr double PI = std::numbers::pi;

bool never() {
    return false;
}

// Noise with four partials on top. The one at 23900 Hz lies just under the 24000 Hz limit of a 48
// kHz sound, which brings in the upper edge of the spectrum.
juce::Array<float> make_rich_sound(int length) {
    auto sound = make_random_samples(length, 7);
    for (const double hz : {233.0, 470.0, 1190.0, 23900.0})
        juce::FloatVectorOperations::add(sound.data(), make_sine(hz, length, 48000, 0.1f).data(), length);
    return sound;
}

bool is_finite(const juce::Array<float>& samples) {
    return std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); });
}

/// The project's own transform, or JUCE's, through which lanes were homogenized before.
enum class Transform { OWN, JUCE };

/// Homogenizing in its plainest form: every kernel is added bin by bin. As long as the transform.
juce::Array<float> homogenize_whole_plainly(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                            Transform transform) {
    // A power of two, at least 256: 100 samples give 256 and 129 bins, 1500 give 2048 and 1025,
    // 20000 give 32768 and 16385.
    const int size = std::max(juce::nextPowerOfTwo(samples.size()), 256);
    const int num_bins = size / 2 + 1;
    const int order = juce::roundToInt(std::log2(size));
    const juce::dsp::FFT juce_fft(order);
    RealFft own_fft(order);
    // These are 2 * size floats, which JUCE's real-only transforms need because they work in
    // place. frame is the same memory, so writing to one overwrites the other.
    std::vector<std::complex<float>> bins(size);
    auto* frame = reinterpret_cast<float*>(bins.data());
    const auto window = hann_window(samples.size());
    for (int i = 0; i < samples.size(); ++i)
        frame[i] = window[i] * samples[i];
    // Which bins are peaks, and their order, as exact arithmetic has them. Their magnitudes and phases are the
    // transform's.
    PreciseRealFft precise(order);
    std::copy_n(frame, size, precise.samples().begin());
    precise.forward();
    if (transform == Transform::JUCE) {
        juce_fft.performRealOnlyForwardTransform(frame, true);
    } else {
        std::copy_n(frame, size, own_fft.samples().begin());
        own_fft.forward();
        std::ranges::copy(own_fft.bins(), bins.begin());
    }

    std::vector<double> strengths;
    for (const auto bin : precise.bins())
        strengths.push_back(std::abs(bin));
    std::vector<SpectralPeak> peaks;
    double total = 0;
    for (const int bin : find_peaks(strengths)) {
        peaks.push_back({bin, std::abs(bins[bin]), std::arg(bins[bin])});
        total += peaks.back().magnitude;
    }
    // Strongest first. This has to happen while peak.bin is still where the peak was found, since
    // the snapping below moves it and strengths would then be read at the wrong bin.
    std::ranges::stable_sort(peaks, std::greater(), [&](const auto& peak) { return strengths[peak.bin]; });
    const int num_peaks = static_cast<int>(peaks.size());

    // Binds by position, so the names have to follow the order of the fields in
    // HomogenizeSettings.
    const auto [straighten, detail, noise, organic, keep_phase, pitch_hz, sample_rate] = settings;
    const double nyquist = sample_rate / 2;
    // Moves the pitch by whole octaves to a grid step above 10 and up to 20 Hz: 311.1 Hz is
    // divided by 16, which gives about 19.44 Hz.
    const double grid = pitch_hz / std::exp2(std::ceil(std::log2(pitch_hz / 20)));
    // Moves a share of the peaks, taken from the strongest down. With straighten 0.8 and detail
    // 0.5 it is 0.6 * 0.8, or 48 %; with straighten 0 it is none.
    for (int i = 0; i < static_cast<int>(num_peaks * std::clamp((detail + 0.1f) * straighten, 0.0f, 1.0f)); ++i) {
        const double hz = peaks[i].bin * nyquist / num_bins;
        // Rounds to the nearest grid line: at 19.44 Hz a step, 233 Hz is 11.98 steps and goes to
        // 12, about 233.3 Hz.
        const double snapped = std::trunc(hz / grid + 0.5) * grid;
        peaks[i].bin = static_cast<int>((straighten * snapped + (1.0 - straighten) * hz) / nyquist * num_bins);
    }

    // The strongest peak is tonal whatever the detail, so there has to be at least one peak.
    // Others join while the running sum stays within detail times the total.
    int num_tonal = 1;
    // This sum adds in another order than total did and can round differently. Without the small
    // allowance, detail 1 could lose its last peak.
    for (double sum = peaks[0].magnitude; num_tonal < num_peaks; ++num_tonal)
        if ((sum += peaks[num_tonal].magnitude) > detail * total * (1 + 1e-12))
            break;

    std::vector<double> levels(num_bins);
    // Adds a Hann-shaped bump around centre, summing where bumps overlap. Bin 0 and whatever lies
    // beyond the spectrum are left out, and floor keeps a skirt's edges above zero.
    const auto spread = [&](int centre, double gain, int share, double floor) {
        // Whole bins, growing with the spectrum: at 16385 bins the shares 1001 and 51 allow 500
        // and 25, at 129 bins 3 and 0, so the shortest sound has no skirt. Many tonal peaks narrow
        // this further: with 4999 of them, 16385 / 5000 * 50 is 150.
        const int width = std::min(num_bins / (num_tonal + 1) * 50, num_bins * share / 32768);
        // A single point gets the full gain, since the window formula would divide by zero at a
        // width of 1.
        for (int i = 0; i < width; ++i)
            if (const int bin = centre - (width - 1) / 2 + i; bin >= 1 && bin < num_bins)
                levels[bin] +=
                    gain * (width == 1 ? 1 : std::max(0.5 - 0.5 * std::cos(2 * PI * i / (width - 1)), floor));
    };
    for (int i = 0; i < num_peaks; ++i) {
        // At noise 1 a tonal peak's band reaches up to (1/4)^2, or 1/16, of its magnitude. For the
        // other peaks detail squared comes in as a further factor.
        spread(peaks[i].bin, std::pow((i < num_tonal ? 1 : detail) * noise / 4, 2) * peaks[i].magnitude, 1001, 0);
        if (i < num_tonal)
            spread(peaks[i].bin, organic * peaks[i].magnitude, 51, 0.2);
    }

    // The seed and the order of the draws decide the result: one phase for each bin, silent ones
    // included, then, unless phases are kept, one for each tonal peak, strongest first. A draw
    // added or skipped would shift those that follow.
    juce::Random random(314159265);
    for (int bin = 0; bin < num_bins; ++bin)
        bins[bin] = std::polar(levels[bin], 2 * PI * random.nextFloat());
    for (int i = 0; i < num_tonal; ++i) {
        const double phase = keep_phase ? peaks[i].phase : 2 * PI * random.nextFloat();
        bins[peaks[i].bin] += std::polar((1.0 - organic) * peaks[i].magnitude, phase);
    }
    // In a real signal's spectrum these two bins have no imaginary part, which the random phases
    // may have given them. Clearing bin 0 also removes any constant offset.
    bins[0] = bins[num_bins - 1] = 0;
    if (transform == Transform::JUCE) {
        juce_fft.performRealOnlyInverseTransform(frame);
    } else {
        std::copy_n(bins.begin(), num_bins, own_fft.bins().begin());
        own_fft.inverse();
        std::ranges::copy(own_fft.samples(), frame);
    }

    juce::Array<float> result(frame, size);
    normalize_peak(result);
    return result;
}

/// As long as the samples, with a faded end.
juce::Array<float> homogenize_plainly(const juce::Array<float>& samples, const HomogenizeSettings& settings,
                                      Transform transform = Transform::OWN) {
    // Cut to length before the fade, so that the fade ends on the last sample kept. The 100 sample
    // case is too short to be faded.
    auto result = homogenize_whole_plainly(samples, settings, transform);
    result.resize(samples.size());
    if (result.size() > 1000)
        fade_out_tail(result, 1000);
    return result;
}

// Tests name a failing case by its index, taken from the element's address, so their loops have to
// go through this array by reference.
const HomogenizeSettings EVERY_CONTROL[] = {
    {},
    {.keep_phase = false},
    {.straighten = 0.5f},
    {.straighten = 1, .pitch_hz = 311.1},
    {.detail = 0},
    {.detail = 0.3f},
    {.noise = 1},
    {.organic = 0.5f},
    {.straighten = 0.8f, .detail = 0.5f, .noise = 1, .organic = 1},
    {.detail = 0.2f, .noise = 0.7f, .organic = 0.3f, .keep_phase = false},
};

TEST(Homogenize, MatchesThePlainFormForEveryControl) {
    // At 1500 samples the skirt is a single point.
    for (const int length : {100, 1500, 20000}) {
        const auto sound = make_rich_sound(length);
        for (const auto& settings : EVERY_CONTROL) {
            SCOPED_TRACE(Message() << "case " << &settings - EVERY_CONTROL << " at length " << length);
            const auto result = HomoLane::compute_homogenized(sound, settings, never);
            ASSERT_EQ(result.size(), length);
            EXPECT_GT(array_max(result), 0.05f);
            // This bound is an RMS error of 1e-5, so it is equally strict at each length; at 20000
            // samples it is a distance of about 0.0014.
            EXPECT_LT(euclidean_distance(result, homogenize_plainly(sound, settings)), 1e-5 * std::sqrt(length));
            EXPECT_TRUE(same_bits(result, HomoLane::compute_homogenized(sound, settings, never)));

            // As through JUCE's transforms, which homogenized lanes before.
            EXPECT_LT(euclidean_distance(result, homogenize_plainly(sound, settings, Transform::JUCE)),
                      1e-5 * std::sqrt(length));
        }
    }
}

/// Homogenized as a lane is, but through JUCE's transforms, with which lanes were homogenized before: its peaks have
/// the magnitudes and phases of JUCE's spectrum, and the spectrum made of them goes back through JUCE's inverse.
juce::Array<float> homogenize_through_juce(const juce::Array<float>& samples, const HomogenizeSettings& settings) {
    // From 256 to 1048576 samples. A 24 s recording at 44100 Hz has 1058400, so the loop below
    // leaves out its last 9824, although the window spans them all.
    const int order = std::clamp(juce::roundToInt(std::ceil(std::log2(samples.size()))), 8, 20), size = 1 << order;
    std::vector<std::complex<float>> bins(size);
    auto* frame = reinterpret_cast<float*>(bins.data());
    const auto window = hann_window(samples.size());
    for (int i = 0; i < std::min(size, samples.size()); ++i)
        frame[i] = samples[i] * window[i];

    PreciseRealFft precise(order);
    std::copy_n(frame, size, precise.samples().begin());
    precise.forward();
    auto peaks = find_peaks_by_strength(precise.bins());

    const juce::dsp::FFT fft(order);
    fft.performRealOnlyForwardTransform(frame, true);
    // Has to come before homogenize_peaks, which is given the same bins to write the new spectrum
    // into.
    for (auto& peak : peaks) {
        peak.magnitude = std::abs(bins[peak.bin]);
        peak.phase = std::arg(bins[peak.bin]);
    }
    homogenize_peaks(std::move(peaks), std::span(bins).first(size / 2 + 1), settings, never);
    fft.performRealOnlyInverseTransform(frame);
    juce::Array<float> result(frame, size);
    normalize_peak(result);
    return result;
}

// Random phases go to the partials strongest first. Were the strongest told from the transform whose spectrum is used,
// two partials within its rounding of each other would trade theirs between two transforms: a difference of 5 % of a
// 24 s recording's lane, 17 % of noise's, where one pair of 4268 partials of a short noise made 4 %.
TEST(Homogenize, GivesWhatJucesTransformsGiveToWithinRounding) {
    const auto recording = long_recording(24.0, 44100.0);
    const auto piano = MonoRecording(recording_file("ambi_piano")).samples;
    const struct {
        const char* name;
        juce::Array<float> samples;
    } sources[] = {
        {"24 s of recordings", recording.left},
        {"a piano", juce::Array<float>(piano.data(), static_cast<int>(piano.size()))},
        {"noise", make_random_samples(1'000'000, 3)},
        {"short noise", make_random_samples(30'000, 4)},
    };
    for (const auto& [name, samples] : sources) {
        // Allows a relative error of one float epsilon for each stage of the transform: about
        // 2.4e-6 for 20 stages, 1.8e-6 for the 15 of the short noise.
        const double order = std::min(std::ceil(std::log2(samples.size())), 20.0);
        for (const auto& settings : EVERY_CONTROL) {
            SCOPED_TRACE(Message() << name << ", case " << &settings - EVERY_CONTROL);
            const auto result = compute_homogenized_lane(samples, settings, never);
            const auto expected = homogenize_through_juce(samples, settings);
            ASSERT_EQ(result.size(), expected.size());
            double difference = 0.0, size = 0.0;
            for (int i = 0; i < result.size(); ++i) {
                difference += juce::square(static_cast<double>(result[i]) - expected[i]);
                size += juce::square(static_cast<double>(expected[i]));
            }
            EXPECT_LE(std::sqrt(difference / size), order * std::numeric_limits<float>::epsilon());
        }
    }
}

TEST(Homogenize, StaysFiniteForAnyLengthAndSettings) {
    // At a rate of 70 Hz the spectrum ends at 35 Hz and the grid is 20 Hz, so a peak at 31 Hz
    // snaps to 40 Hz, beyond the last bin. Products of values near 3e38 overflow a float.
    const HomogenizeSettings wild[] = {
        {.straighten = 1, .noise = 1, .organic = 0.5f, .pitch_hz = 20, .sample_rate = 70},
        {.straighten = 3e38f, .detail = 3e38f, .noise = 3e38f, .organic = 3e38f},
        {.straighten = -9, .detail = -9, .noise = -9, .organic = -9}};
    for (const int length : {0, 1, 100, 1500})
        for (const auto& settings : wild) {
            auto sound = make_rich_sound(length);
            if (length > 1)
                sound.set(length / 2, NAN);
            const auto result = HomoLane::compute_homogenized(sound, settings, never);
            EXPECT_EQ(result.size(), length);
            EXPECT_TRUE(is_finite(result));
        }
}

TEST(Homogenize, ALongSourceIsSilentBeyondTheTransform) {
    // The source is more than twice as long as the transform, so the larger part of the result,
    // from sample 1048576 on, has to be silent.
    constexpr int LENGTH = 2'200'000, TRANSFORM = 1 << 20;
    const auto result = HomoLane::compute_homogenized(make_random_samples(LENGTH, 1), {.noise = 1}, never);
    ASSERT_EQ(result.size(), LENGTH);
    EXPECT_TRUE(is_finite(result));
    const auto [max, min] = array_min_max(result);
    EXPECT_FLOAT_EQ(std::max(max, -min), 1);
    EXPECT_TRUE(std::all_of(result.begin() + TRANSFORM, result.end(), [](float sample) { return sample == 0; }));
}

TEST(Homogenize, AStopEndsThePeaksWorkBeforeTheNextPeak) {
    constexpr int NUM_BINS = 65537, NUM_PEAKS = 20;
    // Farther apart than a noise band is wide, 2002 bins here, so that each peak's centre is reached by its own work.
    constexpr int SPACING = 3000;
    std::vector<SpectralPeak> peaks;
    for (int i = 0; i < NUM_PEAKS; ++i)
        peaks.push_back({SPACING * (i + 1), 1.0f - 0.01f * static_cast<float>(i), 0.0f});

    for (const auto& settings : {HomogenizeSettings{.organic = 1}, HomogenizeSettings{.noise = 1}}) {
        SCOPED_TRACE(settings.noise > 0 ? "noise bands" : "skirts");
        std::vector<float> levels(NUM_BINS);
        const auto peaks_done = [&] {
            return std::ranges::count_if(peaks, [&](const auto& peak) { return levels[peak.bin] != 0.0f; });
        };
        std::optional<long> done_at_stop;
        // Asks for a stop once ten centres have a level, and keeps asking. The count at the first
        // request shows afterwards how much work still followed it.
        const auto stop_halfway = [&] {
            if (!done_at_stop && peaks_done() >= NUM_PEAKS / 2)
                done_at_stop = peaks_done();
            return done_at_stop.has_value();
        };

        EXPECT_FALSE(add_peak_levels(levels, peaks, NUM_PEAKS, settings, stop_halfway));
        ASSERT_TRUE(done_at_stop.has_value());
        EXPECT_LE(peaks_done() - *done_at_stop, 1);
        EXPECT_LT(peaks_done(), NUM_PEAKS);
    }
}

// Builds a new object on each call, so a job that is recognized as the same was matched by its
// content and not by its address.
std::shared_ptr<const StereoSamples> shared_noise(juce::int64 seed) {
    return std::make_shared<StereoSamples>(make_stereo_lane_src(2000, seed).samples);
}

// The return value tells whether this call computed a new result. A stopped job gives false and is
// not remembered, so the same request then gives true; a further repeat gives false because the
// result is already there.
TEST(HomoLaneThreads, RemembersOnlyAFinishedComputationOfTheSameSamples) {
    HomoLane lane{Logging()};
    EXPECT_FALSE(lane.start_homogenize_job(0, {}, {}, shared_noise(1), [] { return true; }));
    EXPECT_TRUE(lane.start_homogenize_job(0, {}, {}, shared_noise(1), never));
    EXPECT_FALSE(lane.start_homogenize_job(0, {}, {}, shared_noise(1), never));
    EXPECT_TRUE(same_bits(lane.right, HomoLane::compute_homogenized(shared_noise(1)->right, {}, never)));
    EXPECT_TRUE(lane.start_homogenize_job(0, {}, {}, shared_noise(2), never));
    EXPECT_TRUE(lane.start_homogenize_job(0, {}, {.noise = 1}, shared_noise(2), never));
}

TEST(HomoLaneThreads, ALateResultIsDroppedAndTriedAgain) {
    LogTail log;
    // Stays signalled once set, so one signal frees both channels and their later polls. Declared
    // before the lane, so that it outlives the jobs waiting on it.
    juce::WaitableEvent released(true);
    const auto stall = [&] { return !released.wait(); };
    HomoLane lane(Logging(), std::chrono::milliseconds(1));
    // Were a timed-out job remembered as done, the second attempt would return without logging a
    // timeout.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(lane.start_homogenize_job(3, "key", {}, shared_noise(1), stall));
        EXPECT_THAT(log.take_lines(), Contains(HasSubstr("TIMEOUT when trying to compute homogenized version for 3")));
    }
    released.signal();
    EXPECT_TRUE(lane.left.isEmpty());
}

TEST(HomoLaneThreads, ComputesOnItsOwnTwoThreadsAndStopsWithinAPeak) {
    HomoLane lane{Logging()};
    std::mutex mutex;
    std::set<const juce::Thread*> threads;
    // Two jobs may call this at once, hence the lock. getCurrentThread gives null outside JUCE's
    // own threads, so a null in the set would mean work on the test's thread.
    const auto note_thread = [&] {
        const std::scoped_lock lock(mutex);
        threads.insert(juce::Thread::getCurrentThread());
        return false;
    };
    for (const int seed : {1, 2, 3})
        EXPECT_TRUE(lane.start_homogenize_job(0, {}, {.organic = 1}, shared_noise(seed), note_thread));
    EXPECT_FALSE(threads.contains(nullptr));
    EXPECT_LE(threads.size(), 2u);

    // Each channel has hundreds of peaks, and its job asks after every one of them.
    constexpr int POLLS_TO_STOP = 40;
    std::atomic<int> polls = 0;
    const auto stop_midway = [&] { return ++polls > POLLS_TO_STOP; };
    EXPECT_FALSE(lane.start_homogenize_job(0, {}, {.organic = 1}, shared_noise(4), stop_midway));
    // The finished result of seed 3 is gone as well: a stopped job leaves both channels empty.
    EXPECT_TRUE(lane.left.isEmpty() && lane.right.isEmpty());
    // Each job asks at most three times more: after its peak, after the resynthesis, and once it has ended.
    EXPECT_LE(polls - POLLS_TO_STOP, 2 * 3);
}

struct PlayableLaneThreads : Test, FreshHome, LaneRig {
    juce::Array<float> play(int length) { return {manager.get_playable_lane(0, never).left->level(0)->data(), length}; }
};

TEST_F(PlayableLaneThreads, MixesTheSourceWithItsHomogenizedVersion) {
    constexpr int LENGTH = 3000;
    // An envelope at half the source's activation, 0.3 against 0.6, halves the source. Noise 0.1
    // gives a fifth of the sound to the homogenized version, 0.5 gives it all. Where the envelope
    // exceeds the activation, 0.5 against 0.2, the source stays at 1 and the homogenized version
    // enters with -0.5.
    const struct {
        float activation, envelope, noise;
        bool is_homogenized;
        float source_weight, homogenized_weight;
    } cases[] = {{0.6f, 0.6f, 0, false, 1, 0},     {0.6f, 0.3f, 0, false, 0.5f, 0}, {1, 1, 0.1f, false, 0.8f, 0.2f},
                 {0.2f, 0.5f, 0, false, 1, -0.5f}, {1, 0.5f, 0, true, 0, 0.5f},     {0, 0.5f, 0, false, 0, 0.5f},
                 {1, 0.5f, 0.5f, false, 0, 0.5f},  {1, 0, 0, false, 0, 0}};
    auto source = make_lane_src(make_rich_sound(LENGTH));
    for (const auto& c : cases) {
        source.org_act.set_values({c.activation, c.activation});
        manager.exchange_lane_src(0, source, {});
        manager.exchange_env(0, Activation({c.envelope, c.envelope}), {});
        manager.set_homogenized(0, c.is_homogenized, {});
        manager.exchange_timbre_params(0, {0, 1, c.noise, 0}, {});

        // The phases are kept for mixing with the source, but drawn at random once the lane is
        // flagged as homogenized and the source's weight is 0.
        auto expected = HomoLane::compute_homogenized(source.samples.left,
                                                      {.noise = c.noise, .keep_phase = !c.is_homogenized}, never);
        for (int i = 0; i < LENGTH; ++i)
            expected.set(i, c.homogenized_weight * expected[i] + c.source_weight * source.samples.left[i]);
        EXPECT_LT(euclidean_distance(play(LENGTH), expected), 1e-4) << "case " << &c - cases;
    }
    EXPECT_EQ(manager.get_playable_lane(0, never).right, nullptr);
    // The last case mixes in none of the homogenized version, so none was made: asked for, it is made once.
    EXPECT_TRUE(manager.request_homogenized(0, never));
    EXPECT_FALSE(manager.request_homogenized(0, never));
}

TEST_F(PlayableLaneThreads, KeepsNoHomogenizedVersionOnceTheLaneIsMade) {
    constexpr int LENGTH = 3000;
    manager.exchange_lane_src(0, make_lane_src(make_rich_sound(LENGTH), make_rich_sound(LENGTH)), {});
    manager.exchange_timbre_params(0, {0, 1, 0.5, 0}, {});
    const auto first = play(LENGTH);

    // Freed, so it is computed again, and the same.
    EXPECT_TRUE(manager.request_homogenized(0, never));
    EXPECT_TRUE(same_bits(play(LENGTH), first));
    // Making the lane has freed it once more. Two requests with no lane made between them would
    // give true and then false.
    EXPECT_TRUE(manager.request_homogenized(0, never));
}

TEST_F(PlayableLaneThreads, TheEnvelopeSpansEachChannel) {
    // The envelope from 1 to 0 is stretched over each channel by itself: the five samples fall in
    // steps of 0.25, while the single one gets the start and keeps its 0.5.
    auto source = make_lane_src({0.5f}, {1, 1, 1, 1, 1});
    manager.exchange_lane_src(0, source, {});
    manager.exchange_env(0, Activation({1, 0}), {});

    const auto lane = manager.get_playable_lane(0, never);
    const float* right = lane.right->level(0)->data();
    EXPECT_FLOAT_EQ(lane.left->level(0)->data()[0], 0.5f);
    EXPECT_THAT(std::vector(right, right + 5), Pointwise(FloatNear(1e-5f), {1.0, 0.75, 0.5, 0.25, 0.0}));
    EXPECT_EQ(lane.right->num_levels(), 10);
    EXPECT_EQ(lane.right->pitch, 440);
    EXPECT_EQ(lane.right->level(0)->sample_rate, 48000);
}

TEST_F(PlayableLaneThreads, StraighteningALoadedSineKeepsItInTune) {
    constexpr int ORDER = 18;
    const auto patch = read_tree(save());
    put_lane_src(patch, 0, make_lane_src(make_sine(440, 48000, 48000)));
    put_lane_record(patch, ids::TARVO_LANE_TIMBRE_PARAMS, 0, TimbreParams(1, 1, 0, 0));
    state.apply_state(patch, "load");

    auto spectrum = play(48000);
    // Zeros up to 262144 samples put the bins about 0.18 Hz apart, so the tolerance of 1 Hz is
    // some five bins. The array is twice that long because JUCE transforms in place.
    spectrum.resize(2 << ORDER);
    juce::dsp::FFT(ORDER).performFrequencyOnlyForwardTransform(spectrum.data(), true);
    const auto peak_bin = std::max_element(spectrum.begin(), spectrum.begin() + (1 << ORDER) / 2) - spectrum.begin();
    EXPECT_NEAR(peak_bin * 48000.0 / (1 << ORDER), 440, 1);
}

TEST_F(PlayableLaneThreads, AbsurdStoredValuesStillSound) {
    for (const double absurd : {0.0, double{NAN}, double{INFINITY}}) {
        auto source = make_lane_src(make_rich_sound(3000));
        source.desc.origin_sample_rate = source.desc.origin_pitch = absurd;
        source.samples.left.set(5, NAN);
        manager.set_lane_source(0, source, {});
        manager.set_ref_pitch(0, absurd);
        manager.exchange_timbre_params(0, {0.2, 1, absurd, absurd}, {});

        const auto lane = manager.get_playable_lane(0, never);
        EXPECT_EQ(lane.left->pitch, 220);
        EXPECT_EQ(lane.left->level(0)->sample_rate, 44100);
        EXPECT_GT(array_max(play(3000)), 0.1f);
        // The fallback values are for playing; the stored description is not rewritten with them.
        // The check holds for NaN too, which is unequal to any number.
        EXPECT_NE(manager.get_lane_src_desc(0).origin_pitch, 220);
    }
}

} // namespace
} // namespace zent
