/*
 * Checks the two ways in which a recording becomes lane sources: TarvoNMF splits it into six, and
 * import_lane_src_from_audio_file makes one of the whole. The fixture writes made-up sounds into
 * its home folder, and the tests then look at nmf.results, at the imported source or at the log.
 * Both ways must agree on what they refuse, on the scale, on the cut at 30 s and on the pitch. The
 * last tests cover the colours drawn from the prototypes, their first read by two threads, and the
 * cancelling of a job.
 */
#include "decomposition/audio_import.h"
#include "decomposition/decomposition_job.h"
#include "decomposition/timbre_colour.h"

#include "core/array_helpers.h"
#include "core/resources.h"
#include "core/spectrum.h"
#include "lanes/lane_src.h"
#include "lanes/lane_src_state.h"
#include "support/audio_files.h"
#include "support/fresh_home.h"
#include "support/messages.h"
#include "support/paths.h"
#include "support/recordings.h"
#include "vocabulary/product.h"

#include <gmock/gmock.h>

#include <numeric>
#include <set>

namespace zent {
namespace {

using testing::HasSubstr;
using Channels = std::vector<juce::Array<float>>;

// A negative start counts as 0 and an end past the samples as their size, so a window may overhang
// either side. The 0.0 makes the sum a double.
double energy(const juce::Array<float>& samples, int start = 0, int end = INT_MAX) {
    const float* first = samples.begin() + std::max(start, 0);
    return std::inner_product(first, samples.begin() + std::min(end, samples.size()), first, 0.0);
}

juce::Array<float> silence(int length) {
    return pad_end({}, length);
}

struct Decomposition : testing::Test {
    juce::File write(const Channels& channels, double sample_rate) const {
        const auto file = home.dir.getNonexistentChildFile("sound", ".wav");
        EXPECT_TRUE(write_audio_file(file, channels, sample_rate));
        return file;
    }

    /// A text, a file without samples, and two with absurd rates.
    std::vector<juce::File> unusable_files() const {
        const auto text = home.dir.getChildFile("text.wav");
        text.replaceWithText("no audio");
        return {text, write({silence(0)}, 44100), write({silence(10)}, 999), write({silence(10)}, 5e8)};
    }

    static std::string logged() { return LogFile::location().loadFileAsString().toStdString(); }

    FreshHome home;
    TarvoNMF nmf{1};
};

TEST_F(Decomposition, SixTonesLandOnSixLanesInRisingOrder) {
    constexpr int TONE = 24000, SLACK = 960;
    juce::Array<float> tones;
    for (int lane = 0; lane < 6; ++lane)
        tones.addArray(make_sine(220 << lane, TONE, 48000));
    ASSERT_TRUE(nmf.decompose_file(write({tones}, 48000)));
    ASSERT_EQ(nmf.results.size(), 6);

    // The bins are 48000 / 1024 = 46.875 Hz apart, so 220 Hz falls at 4.69 and peaks in bin 5, and
    // 7040 Hz at 150.19 in bin 150.
    const int peak_bins[] = {5, 9, 19, 38, 75, 150};
    for (int lane = 0; lane < 6; ++lane) {
        const auto& samples = nmf.results[lane]->samples.left;
        // More than 99 % of a lane's energy must lie within its own half second, give or take 20
        // ms.
        EXPECT_GT(energy(samples, lane * TONE - SLACK, (lane + 1) * TONE + SLACK), 0.99 * energy(samples)) << lane;

        const auto spectra = magnitudes(Stft().forward(samples.data() + lane * TONE + TONE / 2, 2048));
        juce::Array<float> spectrum;
        for (int bin = 0; bin < spectra.rows; ++bin)
            spectrum.add(spectra(bin, 2));
        EXPECT_EQ(argsort(spectrum).getLast(), peak_bins[lane]);
    }
}

TEST_F(Decomposition, TheComponentsOfARecordingAddUpToItAndAreTheSameEveryTime) {
    const auto file = recording_file("ambi_choir");
    TarvoNMF again(1);
    ASSERT_TRUE(nmf.decompose_file(file) && again.decompose_file(file));

    // What is left after taking all six lanes away must hold less than a ten-thousandth of the
    // recording's energy, so the original energies are measured before the subtraction.
    auto rest = *read_recording(file);
    const double left_energy = energy(rest.left), right_energy = energy(rest.right);
    float strongest = 0.0f;
    for (int lane = 0; lane < 6; ++lane) {
        const auto &source = *nmf.results[lane], &repeated = *again.results[lane];
        juce::FloatVectorOperations::subtract(rest.left.data(), source.samples.left.data(), rest.left.size());
        juce::FloatVectorOperations::subtract(rest.right.data(), source.samples.right.data(), rest.right.size());
        // The activations of the six lanes share one scale: the greatest value among them all is
        // exactly 1, so a single lane may peak below it.
        strongest = std::max(strongest, source.org_act.max_value());
        EXPECT_TRUE(same_bits(source.samples, repeated.samples));
        EXPECT_NE(source.desc.uuid, repeated.desc.uuid);
        EXPECT_EQ(source.desc.origin_pitch, nmf.results[0]->desc.origin_pitch);
    }
    EXPECT_LT(energy(rest.left), 1e-4 * left_energy);
    EXPECT_LT(energy(rest.right), 1e-4 * right_energy);
    EXPECT_EQ(strongest, 1.0f);
}

// The right channel must be exactly silent in each lane, and that silence must not pull the colour
// towards black, which is what silence alone gives.
TEST_F(Decomposition, ASoundOnTheLeftStaysThereAndGivesTheColour) {
    ASSERT_TRUE(nmf.decompose_file(write({make_sine(880, 24000, 48000), silence(24000)}, 48000)));
    for (const auto& source : nmf.results) {
        EXPECT_GT(energy(source->samples.left), 0.0);
        EXPECT_EQ(energy(source->samples.right), 0.0);
        EXPECT_GT(source->desc.clr.getBrightness(), 0.3f);
        EXPECT_NEAR(source->desc.origin_pitch, 880.0, 0.01);
    }
}

// The 8820 samples are padded to half a second, 22050, which takes 44 hops of 512; two more hops
// make 46 activations and 46 * 512 = 23552 samples. The 45 s are cut to 30 s, 1440000 samples or
// 2813 hops, and two more make 2815. The log counts 8 frames more in both cases, and twice 513
// bins for the two channels, which a file with one channel gets too.
TEST_F(Decomposition, FilesArePaddedAndCutAndSilenceEndsEarly) {
    const struct {
        Channels channels;
        double rate;
        const char* line;
        int samples, activations;
    } cases[] = {
        {{silence(8820)}, 44100, "Decompose: f=54 b=1026 k=6 stereo", 23552, 46},
        {{silence(45 * 48000), silence(45 * 48000)}, 48000, "Decompose: f=2823 b=1026 k=6 stereo", 1441280, 2815},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(nmf.decompose_file(write(c.channels, c.rate)));
        EXPECT_THAT(logged(), HasSubstr(c.line));
        EXPECT_EQ(nmf.iterations, 12);
        ASSERT_EQ(nmf.results.size(), 6);
        for (const auto& source : nmf.results) {
            EXPECT_EQ(source->samples.right.size(), c.samples);
            EXPECT_EQ(source->org_act.values.size(), c.activations);
            EXPECT_EQ(energy(source->samples.left) + energy(source->org_act.values), 0.0);
        }
    }
}

TEST_F(Decomposition, OneChannelStaysOneChannel) {
    ASSERT_TRUE(nmf.decompose({make_sine(440, 5000, 44100), {}, 44100}, "tone"));
    EXPECT_THAT(logged(), HasSubstr("b=513 k=6mono"));
    EXPECT_FALSE(nmf.results[0]->samples.is_stereo() || nmf.results[0]->desc.origin_is_stereo);
}

TEST_F(Decomposition, StopsWhenAskedInTheIterationsAndInTheResynthesis) {
    struct Watcher : IDecompositionProgress {
        void set_progress(double progress01) override { progress = progress01; }
        bool should_stop() const override { return progress >= stop_at; }
        double stop_at = 0.0, progress = 0.0;
    } watcher;
    nmf.attach_window(watcher);
    const auto file = write({make_sine(440, 5000, 44100)}, 44100);
    for (const int step : {3, 210}) {
        // The watcher's progress carries over from the first run into the second, so the steps
        // must rise: with 3 of 215 reached, a lower limit would stop the next run at once. The
        // exact comparison also shows that no progress is reported after the stop.
        watcher.stop_at = step / 215.0;
        EXPECT_FALSE(nmf.decompose_file(file));
        EXPECT_EQ(watcher.progress, watcher.stop_at);
    }
    EXPECT_THAT(logged(), testing::Not(HasSubstr("computed")));
}

TEST_F(Decomposition, UnusableFilesAreRefusedByBothWaysIn) {
    for (const auto& file : unusable_files()) {
        EXPECT_FALSE(nmf.decompose_file(file)) << file.getFileName();
        EXPECT_THAT(logged(), HasSubstr("ERROR - Can't decompose " + file.getFullPathName().toStdString()));
        EXPECT_TRUE(import_lane_src_from_audio_file(file).lacks_id()) << file.getFileName();
    }
}

TEST_F(Decomposition, AnImportKeepsTheChannelsAndFindsThePitch) {
    const auto mono = import_lane_src_from_audio_file(write({make_sine(440, 8820, 44100, 0.5f)}, 44100));
    EXPECT_EQ(mono.samples.left.size(), 22050);
    EXPECT_FALSE(mono.samples.is_stereo() || mono.desc.origin_is_stereo);
    EXPECT_NEAR(array_max(mono.samples.left), 1.0f, 1e-4f);
    EXPECT_EQ(mono.org_act.values.size(), 1000);
    EXPECT_EQ(mono.desc.origin_pitch, 440.0);
    EXPECT_GT(mono.desc.clr.getBrightness(), 0.3f);
    EXPECT_EQ(mono.desc.clr_b, juce::Colour());

    const auto stereo = import_lane_src_from_audio_file(write({silence(40 * 48000), silence(40 * 48000)}, 48000));
    EXPECT_EQ(stereo.samples.right.size(), 1440000);
    EXPECT_EQ(stereo.desc.origin_sample_rate, 48000.0);
    EXPECT_NEAR(stereo.desc.origin_pitch, 261.6256, 1e-3);

    // Semitones are told apart on the pitch scale, not in hertz: 453.08 Hz lies midway between 440
    // and 466.16 Hz, but about 0.507 semitones above 440, so it rounds up.
    EXPECT_EQ(quantize_to_semitone(450.0f), 440.0f);
    EXPECT_NEAR(quantize_to_semitone(453.08f), 466.16f, 0.01f);
}

// The file is scaled to its own peak before the first 30 s are kept; a loud end that is cut off must not leave them
// far below full scale. Neither may a file that needs no cut change at all.
TEST_F(Decomposition, BothWaysInScaleWhatTheyKeepToItsOwnPeak) {
    constexpr double RATE = 8000;
    constexpr float QUIET = 0.03f;
    auto quiet_then_loud = make_sine(440, 30 * RATE, RATE, QUIET);
    quiet_then_loud.addArray(make_sine(440, 5 * RATE, RATE));
    const auto long_file = write({quiet_then_loud}, RATE);
    const auto short_file = write({make_sine(440, 29 * RATE, RATE, QUIET)}, RATE);

    const auto decomposed = read_recording(long_file);
    ASSERT_TRUE(decomposed);
    EXPECT_EQ(decomposed->left.size(), 30 * RATE);
    const auto imported = import_lane_src_from_audio_file(long_file);
    for (const auto* kept : {&decomposed->left, &imported.samples.left}) {
        EXPECT_NEAR(array_max(*kept), 1.0f, 1e-3f);
        // Sample 2 is far from the fade at the end, so it shows the bare scale: about 0.637 for
        // the sine at full amplitude, where the quiet part unscaled would give 0.019.
        EXPECT_NEAR((*kept)[2], std::sin(juce::MathConstants<double>::twoPi * 440 * 2 / RATE), 1e-3);
    }

    const auto whole = read_recording(short_file);
    ASSERT_TRUE(whole);
    StereoSamples read;
    ASSERT_TRUE(read.read_audio_file(short_file));
    // At 8000 Hz the fade takes the last 10 ms, 80 samples. A plain read with this fade must equal
    // the recording exactly, so a file that needs no cut isn't scaled a second time.
    fade_out_tail(read.left, static_cast<int>(0.01 * RATE));
    EXPECT_TRUE(whole->left == read.left);
}

TEST_F(Decomposition, BothWaysInFindTheFundamentalOfAHarmonicTone) {
    // Four seconds at 48 kHz: the pitch estimate's frames lie about 4000 samples apart, no whole number of periods of
    // these fundamentals.
    for (const int note : {45, 57, 64, 69}) {
        const auto hz = static_cast<float>(juce::MidiMessage::getMidiNoteInHertz(note));
        SCOPED_TRACE(hz);
        const auto file = write({make_harmonic_tone(hz, 4 * 48000, 48000, 10.0)}, 48000);
        EXPECT_NEAR(import_lane_src_from_audio_file(file).desc.origin_pitch, hz, 0.01);
        ASSERT_TRUE(nmf.decompose_file(file));
        EXPECT_NEAR(nmf.results[0]->desc.origin_pitch, hz, 0.01) << "all six have the same";
    }
}

TEST_F(Decomposition, AnImportedSourceIsStoredUnderTheRecordingsNameWhichGoesNoFurther) {
    const auto recording = write({make_sine(440, 8820, 44100, 0.5f)}, 44100);
    const auto source = import_lane_src_from_audio_file(recording);
    const auto folder = home.dir.getChildFile("lane sources");
    ASSERT_TRUE(folder.createDirectory());
    ASSERT_TRUE(source.save_in_dir(folder));

    // For sound.wav the name is sound_wav_, then the id and the extension. The recording's name
    // lives on in the file's name alone: what is stored inside has it blanked.
    const auto file = folder.getChildFile(recording.getFileName().replaceCharacter('.', '_') + "_" + source.desc.uuid +
                                          LANE_SRC_EXTENSION);
    ASSERT_TRUE(file.existsAsFile());
    const auto stored = load_lane_src(file);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->desc.src_filename, "");
    EXPECT_EQ(stored->desc.origin_description, "");
    EXPECT_EQ(record_from_var<LaneSrc>(record_to_var(source)).desc.src_filename, "");
}

TEST_F(Decomposition, TheToolMakesTheEmbeddedPrototypes) {
    const auto file = home.dir.getChildFile("protos.bin");
    juce::ChildProcess tool;
    ASSERT_TRUE(tool.start(juce::StringArray{built_program("make_protos").getFullPathName(), file.getFullPathName()}));
    EXPECT_EQ(tool.readAllProcessOutput(), "");

    juce::MemoryBlock made;
    ASSERT_TRUE(file.loadFileAsData(made));
    const auto embedded = find_resource("protos_bin");
    EXPECT_EQ(embedded.size(), 12608u);
    // The embedded resource must be byte for byte what the tool writes, so a change to the tool's
    // output needs a new resource with it.
    EXPECT_TRUE(made.matches(embedded.data(), embedded.size()));

    HueList list;
    juce::MemoryInputStream stream(made, false);
    list.read(stream);
    std::set<int> twelfths;
    for (int i = 0; i < list.hues.size(); ++i) {
        const auto& profile = list.prototypes.getReference(i);
        EXPECT_EQ(array_max(profile), 1.0f);
        EXPECT_GT(array_min_max(profile).min, 0.0f);
        EXPECT_LE(argsort(profile).getLast(), 8);
        EXPECT_LE(list.hues[i], 0.98f);
        // Hues of at most 0.98 fall into twelfths 0 to 11, since 0.98 * 12 = 11.76; all twelve
        // must occur, so the prototypes cover the whole colour circle.
        twelfths.insert(static_cast<int>(list.hues[i] * 12));
    }
    EXPECT_EQ(twelfths.size(), 12u);
}

TEST_F(Decomposition, ColoursTellTimbresApart) {
    auto spectrum = silence(513);
    EXPECT_EQ(timbre_colour(spectrum, 44100), juce::Colours::black);
    spectrum.fill(1.0f);
    EXPECT_EQ(timbre_colour(spectrum, 44100).getSaturation(), 0.0f);

    for (int bin = 0; bin < spectrum.size(); ++bin) {
        // Each bin takes the first prototype's value for the mel band that it lies in, so the
        // spectrum matches that prototype and must get its hue. The last bin, 512, lies below
        // 22050 Hz, which keeps the band index below NUM_MEL_BANDS.
        const auto band = static_cast<int>(hz_to_mel(bin * 22050.0f / 513) * NUM_MEL_BANDS / hz_to_mel(22050.0f));
        spectrum.set(bin, shared_hue_list->prototypes[0][band]);
    }
    EXPECT_NEAR(prototype_hue(spectrum, 44100), 0.3333f, 1e-4f);

    std::vector<juce::Colour> colours;
    for (const char* name : {"bass_thick_c", "elec_bell", "drum_cymbal_open"}) {
        const auto colour = import_lane_src_from_audio_file(recording_file(name)).desc.clr;
        for (const auto other : colours)
            EXPECT_GT(std::hypot(colour.getRed() - other.getRed(), colour.getGreen() - other.getGreen(),
                                 colour.getBlue() - other.getBlue()),
                      60.0)
                << colour.toString() << other.toString();
        colours.push_back(colour);
    }
}

using DecompositionThreads = Decomposition;

TEST_F(DecompositionThreads, ThePrototypesAreReadOnceWhoeverAsksFirst) {
    // Must be asked before the threads start. If an earlier test in the same process has read the
    // prototypes, the log must lack the line; then both searches below give -1 and still agree.
    const bool first_use = shared_hue_list->hues.isEmpty();
    const auto ask = [] { timbre_colour(make_sine(100, 513, 44100), 44100); };
    std::thread other(ask);
    ask();
    other.join();

    const auto log = LogFile::location().loadFileAsString();
    const juce::String line = "Read binary with 150 prototypes.";
    EXPECT_EQ(log.contains(line), first_use);
    EXPECT_EQ(log.indexOf(line), log.lastIndexOf(line));
}

TEST_F(DecompositionThreads, ACancelWinsOverAResultThatIsOnItsWay) {
    std::vector<DecompositionJob::Outcome> outcomes;
    DecompositionJob job(1, write({make_sine(440, 5000, 44100)}, 44100),
                         [&](auto outcome, const auto& sources, const auto&) {
                             outcomes.push_back(outcome);
                             EXPECT_TRUE(sources.isEmpty());
                         });
    // Sleeping instead of pumping keeps the finished result from being delivered, so the cancel
    // comes while it is on its way.
    while (logged().find("computed 6 layers from audio.") == std::string::npos)
        juce::Thread::sleep(5);
    EXPECT_EQ(job.get_progress(), 210.0 / 215.0);

    job.cancel();
    ASSERT_TRUE(pump_until([&] { return job.has_ended(); }));
    // One more round of messages would bring in a second outcome, if the finished result were
    // still reported.
    pump_messages();
    EXPECT_THAT(outcomes, testing::ElementsAre(DecompositionJob::Outcome::CANCELLED));
}

} // namespace
} // namespace zent
