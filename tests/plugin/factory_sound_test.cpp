#include "storage/file_listing.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/plugin/start_patch.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/product.h"

#include <gmock/gmock.h>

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

/// A factory patch in a new instance of the whole bundle, with its lanes ready to play.
struct FactorySound : testing::TestWithParam<const char*>, FreshHome {
    void SetUp() override {
        const auto patches = bundled_patches();
        const auto found = std::ranges::find(patches, juce::String(GetParam()) + PATCH_FILE_EXTENSION,
                                             [](const juce::File& file) { return file.getFileName(); });
        ASSERT_NE(found, patches.end());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(found->loadFileAsData(bytes));
        plugin.set_state(bytes);
        ASSERT_TRUE(pump_until([ids = lane_source_ids(read_tree_file(*found))] { return are_lanes_ready(ids); }));
        plugin.render(RATE / 10); // The synth looks for new samples only now and then.
    }

    juce::AudioBuffer<float> hold(int key) {
        juce::MidiBuffer on, off;
        on.addEvent(juce::MidiMessage::noteOn(1, key, 0.8f), 0);
        off.addEvent(juce::MidiMessage::noteOff(1, key), 0);
        auto held = plugin.render(HELD_SECONDS * RATE, on);

        plugin.render(RATE / 10, off);
        const float silent = juce::Decibels::decibelsToGain(SILENT_DB);
        for (int tenth = 0; tenth < 10 * MOST_RELEASE_SECONDS; ++tenth) {
            const auto release = plugin.render(RATE / 10);
            if (std::max(release.getMagnitude(0, 0, RATE / 10), release.getMagnitude(1, 0, RATE / 10)) < silent)
                break;
        }
        return held;
    }

    HostedPlugin plugin{built_bundle()};
};

INSTANTIATE_TEST_SUITE_P(, FactorySound, testing::ValuesIn(FACTORY_PATCHES), [](const auto& patch) {
    return juce::String(patch.param).removeCharacters(" ").toStdString();
});

// A held note that falls silent now and then, as where grains run out of their source, is a plain fault.
TEST_P(FactorySound, EachNoteHeldOnItsOwnSoundsWithoutDropouts) {
    for (const int key : KEYS) {
        const auto held = hold(key);
        EXPECT_GT(held.getMagnitude(0, held.getNumSamples()), 0.01f) << "note " << key;
        EXPECT_THAT(dropouts(held), testing::IsEmpty()) << "note " << key;
    }
}

TEST(FactoryBundle, HoldsJustThePatchesThatAreHeld) {
    juce::StringArray bundled, held(FACTORY_PATCHES, static_cast<int>(std::size(FACTORY_PATCHES)));
    for (const auto& file : bundled_patches())
        bundled.add(file.getFileNameWithoutExtension());
    bundled.sort(false);
    held.sort(false);
    EXPECT_EQ(bundled, held);
}

} // namespace
} // namespace zent
