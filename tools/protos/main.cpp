// Writes the timbre prototypes, from which lane colours take their hue:
//
//     build/release/bin/make_protos resources/embedded/protos.bin

#include "core/array_helpers.h"
#include "core/spectrum.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <vector>

namespace zent {
namespace {

using Profile = juce::Array<float>;

constexpr int NUM_PROTOTYPES = 150;
// The highest band, counted from 0, in which a drawn profile may have its peak.
constexpr int HIGHEST_PEAK_BAND = 8;
constexpr int NUM_BINS = 513;
constexpr double SAMPLE_RATE = 44100.0;
// About 42.98 Hz.
constexpr double BIN_HZ = SAMPLE_RATE / 2 / NUM_BINS;
// Short of 1, where the circle comes back to the red of noise.
constexpr double MAX_HUE = 0.98;

// Two prototypes are given. They anchor the colour circle: a soft tone is green, and noise is red.
constexpr int TONE_INDEX = 0;
constexpr int NOISE_INDEX = 66;
constexpr double TONE_HUE = 1.0 / 3.0;
// Both given profiles need `NUM_MEL_BANDS` values, as the table states one row length for all.
const Profile TONE{0.1466f, 1.0000f, 0.1793f, 0.0589f, 0.1789f, 0.0157f, 0.0404f, 0.0224f, 0.0053f, 0.0015f,
                   0.0013f, 0.0020f, 0.0021f, 0.0005f, 0.0003f, 0.0002f, 0.0001f, 0.0004f, 0.0001f, 0.0001f};
const Profile NOISE{0.8839f, 0.7247f, 0.8583f, 0.7258f, 0.7854f, 0.8075f, 0.7745f, 0.8045f, 1.0000f, 0.9970f,
                    0.7248f, 0.7422f, 0.8949f, 0.8783f, 0.8464f, 0.8987f, 0.9174f, 0.9212f, 0.9839f, 0.9066f};

enum class Family { HARMONIC, HOLLOW, FORMANT, BELL, NOISY };
// Has to match `Family`, since `make_table` casts a remainder by this number to it.
constexpr int NUM_FAMILIES = 5;

/// Evenly on a logarithmic scale.
double draw(juce::Random& random, double lowest, double highest) {
    // Both bounds have to be above zero. A draw of 0.5 between 300 and 2600 gives their geometric
    // mean, about 883, not 1450.
    return lowest * std::pow(highest / lowest, random.nextDouble());
}

juce::Array<float> make_spectrum(Family family, juce::Random& random) {
    // All four values are drawn for each family, used or not. The order of the draws decides every
    // later profile, so moving or dropping one changes the whole file.
    const double fundamental_hz = draw(random, 55.0, family == Family::FORMANT ? 300.0 : 2400.0);
    const double slope = draw(random, 0.5, 2.5);
    const double centre_hz = draw(random, 300.0, 2600.0);
    const double width_octaves = draw(random, 0.3, family == Family::NOISY ? 4.0 : 0.9);
    // 1 at the centre and one half at `width_octaves` to either side: with a centre of 1000 Hz and
    // a width of 0.5, 1414 Hz gives 0.5.
    const auto resonance = [&](double hz) {
        return 1.0 / (1.0 + juce::square(std::log2(hz / centre_hz) / width_octaves));
    };

    juce::Array<float> spectrum;
    spectrum.resize(NUM_BINS);
    if (family == Family::NOISY) {
        for (int bin = 1; bin < NUM_BINS; ++bin)
            spectrum.set(bin, static_cast<float>(resonance(bin * BIN_HZ) * draw(random, 0.6, 1.0)));
        return spectrum;
    }

    // A hollow sound has only the odd partials. A bell's are stretched: the second lies at 2 to
    // the power 1.55, about 2.93 times the fundamental. The frequency rises with each partial, so
    // the loop ends once one falls beyond the last bin.
    for (int partial = 1;; partial += family == Family::HOLLOW ? 2 : 1) {
        const double ratio = family == Family::BELL ? std::pow(partial, 1.55) : partial;
        const double hz = fundamental_hz * ratio;
        const int bin = static_cast<int>(hz / BIN_HZ + 0.5);
        if (bin >= NUM_BINS)
            return spectrum;
        const double level = family == Family::FORMANT ? resonance(hz) : std::pow(partial, -slope);
        // Added, not set, because close partials of a low sound can share a bin.
        spectrum.getReference(bin) += static_cast<float>(level * draw(random, family == Family::BELL ? 0.2 : 0.7, 1.0));
    }
}

/// Rounded to four places, so that the file does not depend on the last bits of a maths library.
Profile make_profile(Family family, juce::Random& random) {
    for (;;) {
        auto profile = mel_profile(make_spectrum(family, random), static_cast<float>(SAMPLE_RATE));
        // No band falls below 0.0001. Rounding comes before the test below, so a band of 0.99996
        // counts as 1 there.
        for (float& band : profile)
            band = std::max(std::round(band * 1e4f), 1.0f) / 1e4f;
        // Rejects a profile that reaches 1 above the highest band allowed for a peak and draws
        // another, which also moves the random sequence on.
        if (*std::max_element(profile.begin() + HIGHEST_PEAK_BAND + 1, profile.end()) < 1.0f)
            return profile;
    }
}

/// A short round trip through all profiles, from the noise on. Laid on the colour circle, it gives like timbres like
/// hues. Stretches of the trip are turned round for as long as that shortens it.
std::vector<int> round_trip(const juce::Array<Profile>& profiles) {
    std::vector<int> trip(NUM_PROTOTYPES);
    std::iota(trip.begin(), trip.end(), 0);
    // Noise takes place 0 and keeps it, since both kinds of reversal below start at place 1.
    std::swap(trip[0], trip[NOISE_INDEX]);
    const auto distance = [&](int from, int to) {
        // The remainder closes the trip: the place after the last is place 0 again.
        return euclidean_distance(profiles.getReference(trip[from]), profiles.getReference(trip[to % NUM_PROTOTYPES]));
    };

    for (bool shortened = true; shortened;) {
        shortened = false;
        for (int first = 1; first < NUM_PROTOTYPES; ++first) {
            for (int last = first + 1; last < NUM_PROTOTYPES; ++last) {
                // Reversing a stretch changes only the two steps at its ends. For A B C D, turning
                // B C round replaces A-B and C-D with A-C and B-D.
                const float now = distance(first - 1, first) + distance(last, last + 1);
                // The margin makes each reversal a real gain. Without it, rounding could turn the
                // same stretch back and forth without end.
                if (distance(first - 1, last) + distance(first, last + 1) < now - 1e-4f) {
                    std::reverse(trip.begin() + first, trip.begin() + last + 1);
                    shortened = true;
                }
            }
        }
    }
    // Puts the tone in the first half, nearer to its hue of one third. Reversal keeps the length
    // of the closed trip and moves place 100 to place 50.
    if (std::find(trip.begin(), trip.end(), TONE_INDEX) - trip.begin() > NUM_PROTOTYPES / 2)
        std::reverse(trip.begin() + 1, trip.end());
    return trip;
}

std::vector<float> assign_hues(const std::vector<int>& trip) {
    const auto tone_place = static_cast<double>(std::find(trip.begin(), trip.end(), TONE_INDEX) - trip.begin());
    std::vector<float> hues(NUM_PROTOTYPES);
    // Hue rises evenly from 0 at the noise to one third at the tone, then more or less steeply
    // towards 0.98. With the tone at place 50, place 25 gets 1/6 and place 100 about 0.657. Noise
    // holds place 0, so `tone_place` is above 0 and the first range is never empty.
    for (int place = 0; place < NUM_PROTOTYPES; ++place)
        hues[trip[place]] = static_cast<float>(
            place <= tone_place ? juce::jmap<double>(place, 0.0, tone_place, 0.0, TONE_HUE)
                                : juce::jmap<double>(place, tone_place, NUM_PROTOTYPES, TONE_HUE, MAX_HUE));
    return hues;
}

juce::MemoryBlock make_table() {
    juce::Random random(150);
    juce::Array<Profile> profiles;
    for (int i = 0; i < NUM_PROTOTYPES; ++i)
        profiles.add(make_profile(static_cast<Family>(i % NUM_FAMILIES), random));
    // Replaced only after all profiles are drawn, so the given two do not shift the random
    // sequence of the others.
    profiles.set(TONE_INDEX, TONE);
    profiles.set(NOISE_INDEX, NOISE);
    const auto hues = assign_hues(round_trip(profiles));

    // Two integers, the numbers of rows and of bands, then for each prototype its bands and its
    // hue. Rows stay in the order of the indices, not of the trip.
    juce::MemoryOutputStream table;
    table.writeInt(NUM_PROTOTYPES);
    table.writeInt(NUM_MEL_BANDS);
    for (int i = 0; i < NUM_PROTOTYPES; ++i) {
        for (const float band : profiles.getReference(i))
            table.writeFloat(band);
        table.writeFloat(hues[i]);
    }
    return table.getMemoryBlock();
}

} // namespace
} // namespace zent

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_protos FILE\n";
        return 1;
    }
    const auto table = zent::make_table();
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    if (!file.replaceWithData(table.getData(), table.getSize())) {
        std::cerr << "make_protos: cannot write " << file.getFullPathName() << '\n';
        return 1;
    }
    return 0;
}
