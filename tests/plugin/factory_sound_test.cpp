#include "core/log.h"
#include "decomposition/audio_import.h"
#include "decomposition/tarvo_nmf.h"
#include "storage/file_listing.h"
#include "support/audio_files.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/product.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <thread>

namespace zent {
namespace {

constexpr int RATE = 48000;
constexpr int HELD_SECONDS = 6;
constexpr int KEYS[] = {36, 48, 60, 72, 84, 96};
/// A dropout is a frame this far below the loudest of the frames on either side of it.
constexpr int FRAME_SAMPLES = RATE / 200;
constexpr int FRAMES_AROUND = 40;
constexpr float DROPOUT_DB = -30.0f;
constexpr int MOST_REPORTED = 8;
/// Where a release has died away, the next note is heard alone.
constexpr float SILENT_DB = -100.0f;
constexpr int MOST_RELEASE_SECONDS = 20;

const char* const FACTORY_PATCHES[] = {"INIT",       "THE TARVO",    "GLASS BARS",
                                       "SLOW CHOIR", "HOLLOW GROWL", "OVERTONE RAIN"};

juce::Array<juce::File> bundled_patches() {
    return list_matching_files(built_bundle().getChildFile("Contents/Resources"), true, {PATCH_FILE_EXTENSION});
}

/// The peak of both channels in each 5 ms.
std::vector<float> frame_peaks(const juce::AudioBuffer<float>& audio) {
    std::vector<float> peaks;
    for (int start = 0; start + FRAME_SAMPLES <= audio.getNumSamples(); start += FRAME_SAMPLES)
        peaks.push_back(
            std::max(audio.getMagnitude(0, start, FRAME_SAMPLES), audio.getMagnitude(1, start, FRAME_SAMPLES)));
    return peaks;
}

/// Each frame that lies that far below both the loudest frame of the 200 ms before it and that of the 200 ms after it,
/// as its time and its depth under the quieter of the two.
std::vector<std::string> dropouts(const juce::AudioBuffer<float>& audio) {
    const auto peaks = frame_peaks(audio);
    const std::span<const float> all(peaks);
    const float ratio = juce::Decibels::decibelsToGain(DROPOUT_DB);
    std::vector<std::string> found;
    int count = 0;
    for (size_t i = FRAMES_AROUND; i + FRAMES_AROUND < peaks.size(); ++i) {
        const float around = std::min(std::ranges::max(all.subspan(i - FRAMES_AROUND, FRAMES_AROUND)),
                                      std::ranges::max(all.subspan(i + 1, FRAMES_AROUND)));
        if (peaks[i] >= ratio * around || ++count > MOST_REPORTED)
            continue;
        const auto depth_db = juce::Decibels::gainToDecibels(peaks[i] / around, -400.0f);
        found.push_back(juce::String(static_cast<double>(i * FRAME_SAMPLES) / RATE, 3).toStdString() + " s, " +
                        juce::String(depth_db, 1).toStdString() + " dB");
    }
    if (count > MOST_REPORTED)
        found.push_back("and " + std::to_string(count - MOST_REPORTED) + " more");
    return found;
}

/// A new instance of the whole bundle, and what it logs.
struct BundleInstance {
    HostedPlugin plugin{built_bundle()};
    const InstanceLog log;
};

/// Loads a factory patch into the instance, and waits until its lanes are ready to play.
void load_factory_patch(BundleInstance& instance, const juce::String& name) {
    const auto patches = bundled_patches();
    const auto found = std::ranges::find(patches, name + PATCH_FILE_EXTENSION,
                                         [](const juce::File& file) { return file.getFileName(); });
    ASSERT_NE(found, patches.end());
    juce::MemoryBlock bytes;
    ASSERT_TRUE(found->loadFileAsData(bytes));
    // Until the start patch is ready, its lanes may still come, in the lines that tell of the factory patch's lanes
    // where the two have the same sources.
    ASSERT_TRUE(pump_until([&] { return instance.log.are_lanes_ready(start_patch_source_ids()); }));
    const int since = InstanceLog::length();
    instance.plugin.set_state(bytes);
    ASSERT_TRUE(pump_until(
        [&, ids = lane_source_ids(read_tree_file(*found))] { return instance.log.are_lanes_ready(ids, since); }));
    instance.plugin.render(RATE / 10); // The synth looks for new samples only now and then.
}

/// Holds one key for a time, then lets the note die away, so that the next note is heard alone.
juce::AudioBuffer<float> hold(HostedPlugin& plugin, int key, int held_samples) {
    juce::MidiBuffer on, off;
    on.addEvent(juce::MidiMessage::noteOn(1, key, 0.8f), 0);
    off.addEvent(juce::MidiMessage::noteOff(1, key), 0);
    auto held = plugin.render(held_samples, on);

    plugin.render(RATE / 10, off);
    const float silent = juce::Decibels::decibelsToGain(SILENT_DB);
    for (int tenth = 0; tenth < 10 * MOST_RELEASE_SECONDS; ++tenth) {
        const auto release = plugin.render(RATE / 10);
        if (std::max(release.getMagnitude(0, 0, RATE / 10), release.getMagnitude(1, 0, RATE / 10)) < silent)
            break;
    }
    return held;
}

/// A factory patch in a new instance of the whole bundle, with its lanes ready to play.
struct FactorySound : testing::TestWithParam<const char*>, FreshHome {
    void SetUp() override { load_factory_patch(instance, GetParam()); }

    BundleInstance instance;
    HostedPlugin& plugin = instance.plugin;
};

INSTANTIATE_TEST_SUITE_P(, FactorySound, testing::ValuesIn(FACTORY_PATCHES), [](const auto& patch) {
    return juce::String(patch.param).removeCharacters(" ").toStdString();
});

// A held note that falls silent now and then, as where grains run out of their source, is a plain fault.
TEST_P(FactorySound, EachNoteHeldOnItsOwnSoundsWithoutDropouts) {
    for (const int key : KEYS) {
        const auto held = hold(plugin, key, HELD_SECONDS * RATE);
        EXPECT_GT(held.getMagnitude(0, held.getNumSamples()), 0.01f) << "note " << key;
        EXPECT_THAT(dropouts(held), testing::IsEmpty()) << "note " << key;
    }
}

/// How long each key is held: past the second time that the slowest lane's play position reaches an end of its loop,
/// as the patches' loops, start positions and speeds put it.
struct HeldPatch {
    const char* name;
    double held_seconds;
    /// A steady tone, whose level swings no more at the top of the keyboard than in its middle.
    bool is_steady = false;
};

constexpr HeldPatch HELD_PATCHES[] = {
    {"INIT", 5.0, true},     // 0 to 0.84 of 2.5 s at speed 1: at 2.1 s and 4.2 s
    {"THE TARVO", 12.0},     // 0.1, then 0.8 to 0.08 and back, of 2.4 s at speed 0.3: 5.6 s and 11.4 s
    {"GLASS BARS", 3.0},     // 0 to 0.6, then 0.4, of 1.5 s at speed 0.6: 1.5 s and 2 s
    {"SLOW CHOIR", 13.0},    // 0 to 0.7, then 0.05, of 1.8 s at speed 0.2: 6.3 s and 12.2 s
    {"HOLLOW GROWL", 4.0},   // 0.02 to 0.3 and back, of 1.5 s at speed 0.3: 1.4 s and 2.8 s
    {"OVERTONE RAIN", 10.0}, // speed 0: the grains' jitter is all that moves, and a random density every 2 s
};
constexpr int LOWEST_KEY = 24;
constexpr int HIGHEST_KEY = 108;
/// The attacks are over by then (SLOW CHOIR's is the longest).
constexpr double ATTACK_SECONDS = 1.0;
constexpr double AROUND_SECONDS = 0.1;
constexpr double MEDIAN_STEP_SECONDS = 0.001;
constexpr double MEDIAN_STRIDE_SECONDS = 0.0005;
/// A hole is a frame this far below the median of the frames around it. The patches' own movement (decays, filter
/// sweeps, grains that meet out of phase) stays above it; the holes that grains cycling through the silent end of a
/// sound left were 25 to 45 dB deep.
constexpr float HOLE_DB = -20.0f;
/// The swing of a steady tone is the spread of its level in frames of 50 ms, from the 5th to the 95th percentile.
constexpr double SWING_FRAME_SECONDS = 0.05;
constexpr double SWING_HOP_SECONDS = 0.01;
constexpr double LOW_SWING_QUANTILE = 0.05;
constexpr double HIGH_SWING_QUANTILE = 0.95;
/// The middle of the keyboard, and the top keys, whose level swings no more than that of the middle, give or take this.
constexpr int MIDDLE_KEYS[] = {60, 84};
constexpr int TOP_KEYS[] = {88, 108};
constexpr float SWING_MARGIN_DB = 3.0f;
/// Neighbouring keys play about as loud: a step of more than this from one key to the next is heard as a jump.
constexpr float MOST_KEY_STEP_DB = 3.0f;

double key_hz(int key) {
    return 440.0 * std::exp2((key - 69) / 12.0);
}

/// The energy of the given channels in frames, `hop` samples apart.
std::vector<double> frame_energies(const juce::AudioBuffer<float>& audio, std::span<const int> channels, int frame,
                                   int hop) {
    std::vector<double> before(static_cast<size_t>(audio.getNumSamples()) + 1);
    for (int i = 0; i < audio.getNumSamples(); ++i) {
        double energy = 0.0;
        for (const int channel : channels)
            energy += static_cast<double>(audio.getSample(channel, i)) * audio.getSample(channel, i);
        before[static_cast<size_t>(i) + 1] = before[static_cast<size_t>(i)] + energy;
    }
    std::vector<double> energies;
    for (int start = 0; start + frame <= audio.getNumSamples(); start += hop)
        energies.push_back(before[static_cast<size_t>(start + frame)] - before[static_cast<size_t>(start)]);
    return energies;
}

struct Holes {
    std::vector<std::string> named;
    /// The deepest frame of either channel, hole or not.
    float deepest_db = 0.0f;
};

/// Each run of frames of one period of the note, a quarter period apart, that lie that far below the median of the
/// frames around them in either channel, as the channel, the time at which it starts and the depth of its deepest
/// frame. A listener hears each channel: a hole in one is heard even where the other fills it. At the top keys a period
/// is a dozen samples, still enough for a steady tone's energy in it to stay within a decibel of its mean, and no
/// longer a frame than that would still see a hole of a single period. The median moves in steps of a millisecond,
/// and is taken of frames at most 0.5 ms apart, which is as good a measure of the 100 ms around as all of them.
Holes holes(const juce::AudioBuffer<float>& audio, int key) {
    const int frame = std::max(juce::roundToInt(RATE / key_hz(key)), 1);
    const int hop = std::max(frame / 4, 1);
    const auto half_around = static_cast<size_t>(AROUND_SECONDS / 2 * RATE / hop);
    const auto first = std::max(static_cast<size_t>(ATTACK_SECONDS * RATE / hop), half_around);
    const auto median_step = std::max(static_cast<size_t>(MEDIAN_STEP_SECONDS * RATE / hop), size_t{1});
    const auto median_stride = std::max(static_cast<size_t>(MEDIAN_STRIDE_SECONDS * RATE / hop), size_t{1});

    struct Hole {
        int channel;
        size_t frame;
        float depth_db;
    };
    std::vector<Hole> found;
    Holes result;
    for (const int channel : {0, 1}) {
        const auto energies = frame_energies(audio, std::span(&channel, 1), frame, hop);
        std::vector<double> around;
        double median = 0.0;
        bool in_hole = false;
        for (size_t i = first; i + half_around < energies.size(); ++i) {
            if ((i - first) % median_step == 0) {
                around.clear();
                for (size_t j = i - half_around; j <= i + half_around; j += median_stride)
                    around.push_back(energies[j]);
                const auto middle = around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2);
                std::ranges::nth_element(around, middle);
                median = *middle;
            }
            // A ratio of energies, in decibels of level.
            const auto depth_db =
                static_cast<float>(10.0 * std::log10(std::max(energies[i], 1e-30) / std::max(median, 1e-30)));
            result.deepest_db = std::min(result.deepest_db, depth_db);
            const bool is_hole = depth_db < HOLE_DB;
            if (is_hole && !in_hole)
                found.push_back({channel, i, depth_db});
            if (is_hole)
                found.back().depth_db = std::min(found.back().depth_db, depth_db);
            in_hole = is_hole;
        }
    }

    for (const auto& hole : found)
        result.named.push_back((hole.channel == 0 ? "left, " : "right, ") +
                               juce::String(static_cast<double>(hole.frame) * hop / RATE, 3).toStdString() + " s, " +
                               juce::String(hole.depth_db, 1).toStdString() + " dB");
    return result;
}

/// The level of the held sound after its attack, both channels together, in decibels.
float held_level_db(const juce::AudioBuffer<float>& audio) {
    const int first = juce::roundToInt(ATTACK_SECONDS * RATE);
    double energy = 0.0;
    for (const int channel : {0, 1})
        for (int i = first; i < audio.getNumSamples(); ++i)
            energy += static_cast<double>(audio.getSample(channel, i)) * audio.getSample(channel, i);
    return static_cast<float>(10.0 * std::log10(std::max(energy / (audio.getNumSamples() - first), 1e-30)));
}

/// The spread of the held sound's level in frames of 50 ms, in decibels.
float level_swing_db(const juce::AudioBuffer<float>& audio) {
    constexpr int BOTH[] = {0, 1};
    const auto energies = frame_energies(audio, BOTH, juce::roundToInt(SWING_FRAME_SECONDS * RATE),
                                         juce::roundToInt(SWING_HOP_SECONDS * RATE));
    std::vector<double> levels(energies.begin() + static_cast<std::ptrdiff_t>(ATTACK_SECONDS / SWING_HOP_SECONDS),
                               energies.end());
    std::ranges::sort(levels);
    const auto at = [&](double quantile) {
        return std::max(levels[static_cast<size_t>(quantile * static_cast<double>(levels.size() - 1))], 1e-30);
    };
    return static_cast<float>(10.0 * std::log10(at(HIGH_SWING_QUANTILE) / at(LOW_SWING_QUANTILE)));
}

struct HeldNotes : testing::TestWithParam<HeldPatch>, FreshHome {};

INSTANTIATE_TEST_SUITE_P(, HeldNotes, testing::ValuesIn(HELD_PATCHES), [](const auto& patch) {
    return juce::String(patch.param.name).removeCharacters(" ").toStdString();
});

// A steady note that falls into a hole for a few milliseconds clicks. The instances play side by side, each holding
// one note at a time, so that every note is heard alone.
TEST_P(HeldNotes, EveryKeyHeldOnItsOwnSoundsWithoutHoles) {
    const int held_samples = juce::roundToInt(GetParam().held_seconds * RATE);
    const int num_instances = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    std::vector<std::unique_ptr<BundleInstance>> instances;
    for (int i = 0; i < num_instances; ++i) {
        instances.push_back(std::make_unique<BundleInstance>());
        ASSERT_NO_FATAL_FAILURE(load_factory_patch(*instances.back(), GetParam().name));
    }

    std::vector<std::vector<std::string>> found(HIGHEST_KEY + 1);
    std::vector<float> peaks(HIGHEST_KEY + 1), swings_db(HIGHEST_KEY + 1), deepest_db(HIGHEST_KEY + 1),
        levels_db(HIGHEST_KEY + 1);
    {
        std::vector<std::jthread> players;
        for (int i = 0; i < num_instances; ++i)
            players.emplace_back([&, i] {
                for (int key = LOWEST_KEY + i; key <= HIGHEST_KEY; key += num_instances) {
                    const auto held = hold(instances[static_cast<size_t>(i)]->plugin, key, held_samples);
                    peaks[static_cast<size_t>(key)] = held.getMagnitude(0, held.getNumSamples());
                    auto key_holes = holes(held, key);
                    found[static_cast<size_t>(key)] = std::move(key_holes.named);
                    deepest_db[static_cast<size_t>(key)] = key_holes.deepest_db;
                    swings_db[static_cast<size_t>(key)] = level_swing_db(held);
                    levels_db[static_cast<size_t>(key)] = held_level_db(held);
                }
            });
    }
    const auto deepest = std::ranges::min_element(deepest_db.begin() + LOWEST_KEY, deepest_db.end());
    RecordProperty("deepest_frame", juce::String(*deepest, 1).toStdString() + " dB at note " +
                                        std::to_string(deepest - deepest_db.begin()));
    for (int key = LOWEST_KEY; key <= HIGHEST_KEY; ++key) {
        EXPECT_GT(peaks[static_cast<size_t>(key)], 0.01f) << GetParam().name << ", note " << key;
        EXPECT_THAT(found[static_cast<size_t>(key)], testing::IsEmpty()) << GetParam().name << ", note " << key;
    }
    // A note that plays much louder or softer than the key beside it stands out of a melody.
    float steepest_db = 0.0f;
    for (int key = LOWEST_KEY; key < HIGHEST_KEY; ++key)
        steepest_db = std::max(steepest_db,
                               std::abs(levels_db[static_cast<size_t>(key) + 1] - levels_db[static_cast<size_t>(key)]));
    RecordProperty("steepest_key_step", juce::String(steepest_db, 1).toStdString() + " dB");
    for (int key = LOWEST_KEY; key < HIGHEST_KEY; ++key)
        EXPECT_NEAR(levels_db[static_cast<size_t>(key) + 1], levels_db[static_cast<size_t>(key)], MOST_KEY_STEP_DB)
            << GetParam().name << ", note " << key << " to " << key + 1;
    if (!GetParam().is_steady)
        return;

    // A high note whose level swells and sinks several times a second flutters.
    const auto swings_at = [&](const int(&keys)[2]) {
        return std::span(swings_db).subspan(static_cast<size_t>(keys[0]), static_cast<size_t>(keys[1] - keys[0] + 1));
    };
    const float middle_db = std::ranges::max(swings_at(MIDDLE_KEYS));
    for (int key = TOP_KEYS[0]; key <= TOP_KEYS[1]; ++key)
        EXPECT_LE(swings_db[static_cast<size_t>(key)], middle_db + SWING_MARGIN_DB)
            << GetParam().name << ", note " << key << " against at most " << middle_db << " dB at notes "
            << MIDDLE_KEYS[0] << " to " << MIDDLE_KEYS[1];
}

/// Harmonic tones stored at C4 that lie on it or a few cents off it, as nearly every recording does, held on a patch
/// that plays one imported source in one lane or on the start patch, which plays the tone's decomposition.
constexpr double TONE_CENTS[] = {0.0, 10.0, 25.0, 40.0, -25.0};
constexpr double TONE_SECONDS = 4.0;
constexpr double STORED_PITCH_HZ = 261.63;
constexpr int TONE_KEYS[] = {60, 108};
constexpr double TONE_HELD_SECONDS = 6.0;
constexpr float TONE_MARGIN_DB = 3.0f;

struct OffTuneTones : testing::TestWithParam<const char*>, FreshHome {};

INSTANTIATE_TEST_SUITE_P(, OffTuneTones, testing::Values("INIT", "THE TARVO"), [](const auto& patch) {
    return juce::String(patch.param).removeCharacters(" ").toStdString();
});

// A tone a few cents off the pitch it is stored at holds as steadily as one on it in every octave from the middle up:
// its level swings no more and its deepest frame of one period lies no deeper, on average over the octave's keys, each
// give or take 3 dB.
TEST_P(OffTuneTones, HoldAsSteadilyAsAToneOnItsPitch) {
    const bool decompose = juce::String(GetParam()) != "INIT";
    const auto patches = bundled_patches();
    const auto patch = std::ranges::find(patches, GetParam() + PATCH_FILE_EXTENSION,
                                         [](const juce::File& file) { return file.getFileName(); });
    ASSERT_NE(patch, patches.end());
    const int num_instances = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    std::vector<std::unique_ptr<HostedPlugin>> instances;
    // Each instance's own lines, so that no other instance's late line for the same sources answers its wait.
    std::vector<InstanceLog> logs;
    for (int i = 0; i < num_instances; ++i) {
        instances.push_back(std::make_unique<HostedPlugin>(built_bundle()));
        logs.emplace_back();
    }

    struct Held {
        float swing_db = 0.0f;
        float deepest_db = 0.0f;
    };
    std::vector<std::vector<Held>> held(std::size(TONE_CENTS), std::vector<Held>(TONE_KEYS[1] + 1));
    for (size_t tone = 0; tone < std::size(TONE_CENTS); ++tone) {
        const auto file = dir.getChildFile("tone.wav");
        const double hz = STORED_PITCH_HZ * std::exp2(TONE_CENTS[tone] / 1200.0);
        const int length = juce::roundToInt(TONE_SECONDS * RATE);
        ASSERT_TRUE(write_audio_file(file, {make_harmonic_tone(hz, length, RATE)}, RATE));
        std::vector<LaneSrc> sources;
        if (decompose) {
            TarvoNMF nmf(1);
            ASSERT_TRUE(nmf.decompose_file(file));
            for (const auto& source : nmf.results)
                sources.push_back(*source);
        } else {
            sources.push_back(import_lane_src_from_audio_file(file));
        }
        const auto state = read_tree_file(*patch);
        juce::StringArray ids;
        for (size_t lane = 0; lane < sources.size(); ++lane) {
            ids.add(sources[lane].desc.uuid);
            sources[lane].desc.origin_pitch = STORED_PITCH_HZ;
            put_lane_src(state, static_cast<int>(lane), sources[lane]);
            put_lane_record(state, ids::TARVO_LANE_REF_PITCHES, static_cast<int>(lane), RefPitch());
        }
        // The lanes that play no part of the tone are off.
        for (auto lane = sources.size(); lane < NUM_LANES; ++lane)
            state.getChildWithProperty(ids::ID, "lane_on_" + juce::String(lane)).setProperty(ids::VALUE, 0.0, nullptr);
        for (size_t i = 0; i < instances.size(); ++i) {
            const int since = InstanceLog::length();
            instances[i]->set_state(state);
            ASSERT_TRUE(pump_until([&] { return logs[i].are_lanes_ready(ids, since); }));
            instances[i]->render(RATE / 10);
        }

        std::vector<std::jthread> players;
        for (int i = 0; i < num_instances; ++i)
            players.emplace_back([&, i] {
                for (int key = TONE_KEYS[0] + i; key <= TONE_KEYS[1]; key += num_instances) {
                    const auto audio =
                        hold(*instances[static_cast<size_t>(i)], key, juce::roundToInt(TONE_HELD_SECONDS * RATE));
                    held[tone][static_cast<size_t>(key)] = {level_swing_db(audio), holes(audio, key).deepest_db};
                }
            });
    }

    // A key's figures, and an octave's widest swing and deepest frame, move from one run to the next with the grains'
    // jitter by a few decibels; an octave's mean moves by a few tenths.
    const auto octave_of = [&](size_t tone, int first_key) {
        Held mean;
        int keys = 0;
        for (int key = first_key; key < first_key + 12 || key == TONE_KEYS[1]; ++key, ++keys) {
            mean.swing_db += held[tone][static_cast<size_t>(key)].swing_db;
            mean.deepest_db += held[tone][static_cast<size_t>(key)].deepest_db;
        }
        return Held{mean.swing_db / static_cast<float>(keys), mean.deepest_db / static_cast<float>(keys)};
    };
    for (size_t tone = 1; tone < std::size(TONE_CENTS); ++tone)
        for (int first_key = TONE_KEYS[0]; first_key + 12 <= TONE_KEYS[1]; first_key += 12) {
            const Held on = octave_of(0, first_key), off = octave_of(tone, first_key);
            const auto which = testing::Message()
                               << GetParam() << ", " << TONE_CENTS[tone] << " cents, notes from " << first_key;
            EXPECT_LE(off.swing_db, on.swing_db + TONE_MARGIN_DB) << which;
            EXPECT_GE(off.deepest_db, on.deepest_db - TONE_MARGIN_DB) << which;
        }
}

TEST(FactoryBundle, HoldsJustThePatchesThatAreHeld) {
    juce::StringArray bundled, held(FACTORY_PATCHES, static_cast<int>(std::size(FACTORY_PATCHES)));
    for (const auto& file : bundled_patches())
        bundled.add(file.getFileNameWithoutExtension());
    bundled.sort(false);
    held.sort(false);
    EXPECT_EQ(bundled, held);

    juce::StringArray held_long;
    for (const auto& patch : HELD_PATCHES)
        held_long.add(patch.name);
    held_long.sort(false);
    EXPECT_EQ(bundled, held_long);
}

} // namespace
} // namespace zent
