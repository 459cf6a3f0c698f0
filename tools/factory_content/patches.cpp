// The factory patches: for each its source sound, then its settings.

#include "content.h"
#include "params/lane_params.h"
#include "patch_author.h"
#include "storage/locations.h"
#include "vocabulary/product.h"

#include <array>
#include <cmath>

namespace zent::factory {
namespace {

// Choices.
constexpr double PING_PONG = 1;
constexpr double LP_24 = 1;
constexpr double SOFT = 1;

/// A note number as a keytrack source sees it; a half lies between two notes.
constexpr float key01(float key) {
    return key / 127.0f;
}

double bell(double x, double centre, double width) {
    return std::exp(-0.5 * std::pow((x - centre) / width, 2));
}

/// Six regions of the spectrum that swell at different times, which is what sorts them into different lanes.
double bloom(int harmonic, double time01) {
    struct Region {
        int top_harmonic;
        double level, peak_time01;
    };
    static constexpr Region REGIONS[] = {{1, 1.0, 0.15}, {2, 0.7, 0.6},   {4, 0.45, 0.3},
                                         {7, 0.3, 0.8},  {12, 0.2, 0.45}, {28, 0.12, 0.68}};
    int bottom_harmonic = 1;
    for (const auto& region : REGIONS) {
        if (harmonic <= region.top_harmonic) {
            const double floor = harmonic == 1 ? 0.55 : 0.15;
            const double swell = std::lerp(floor, 1.0, bell(time01, region.peak_time01, 0.12));
            return region.level * swell * bottom_harmonic / harmonic;
        }
        bottom_harmonic = region.top_harmonic + 1;
    }
    return 0.0;
}

void write_start_patch(const juce::File& file) {
    PatchAuthor patch(
        {.pitch_hz = 220.0, .seconds = 2.4, .num_harmonics = 28, .level = bloom, .drift_cents = 4.0, .stereo = true});
    // Six grains to a grain's length, not three: at the top keys, where little but the fundamental passes the filter,
    // fewer left the dry note swelling and sinking by 10 to 17 dB. Twice the grains play about 6 dB louder, hence the
    // lower gain.
    patch.set({{"cutoff", 2200}, {"reso", 0.12}, {"master_gain", -2.2}});
    patch.set_all_lanes({{"grain_size", 0.36}, {"grain_density", 6}, {"pos_jitter", 0.03}, {"emit_jitter", 0.3}});
    patch.set_all_lanes({{"cycle_mode", PING_PONG}, {"start_pos", 0.1}, {"loop_1", 0.08}, {"loop_2", 0.8}});
    // The lanes drift apart, so a held note never repeats itself.
    patch.set_each_lane("speed", {0.3, 0.43, 0.52, 0.61, 0.37, 0.47});
    patch.set_each_lane("grain_pan", {0, 0.1, -0.25, 0.35, -0.45, 0.45});
    patch.set_each_lane("grain_gain", {1, 1, 1, 0.6, 0.6, 0.6});

    const auto envelope = patch.set_main_envelope({{"A", 0.06}, {"D", 2}, {"S", 0.85}, {"R", 1.8}, {"adsr_amt", 0.3}});
    const auto strike = patch.add_source("STRIKE");
    patch.modulate(strike, "adsr_amt", 0.7, envelope);
    patch.modulate(strike, "cutoff", 0.14);
    const auto pressure = patch.add_source("PRESSURE");
    patch.modulate(pressure, "cutoff", 0.25);
    patch.modulate(pressure, "out_1", 0.05);
    const auto slide = patch.add_source("SLIDE");
    for (const char* upper_lane : {"lane_3_grain_gain", "lane_4_grain_gain", "lane_5_grain_gain"})
        patch.modulate(slide, upper_lane, 0.28);
    patch.modulate(patch.add_source("LFO", {{"factor", 0.0625}}), "cutoff", 0.06);

    patch.add_effect("CHORUS",
                     {{"fx_dry_wet", 0.25}, {"chorus_depth", 0.35}, {"chorus_speed", 0.2}, {"chorus_fb", 0.1}});
    // The reverb's swinging lines give back a high note as a near-pure tone whose phase wanders against the dry one.
    // At a third of the mix, that return cancelled the dry note for a few milliseconds at keys 96 to 108. At a fifth
    // it still took note 104 down by 14 to 17 dB in one channel now and then, some 5.3 s into the note, where the dry
    // note alone sinks by 8 dB at most; at 0.12 it stays well below the dry note.
    patch.add_effect("CLOUDS", {{"fx_dry_wet", 0.12}, {"size", 0.65}, {"lush", 0.45}});
    patch.save(file);
}

void write_init_patch(const juce::File& file) {
    const auto soft_saw = [](int harmonic, double) { return std::pow(harmonic, -1.4); };
    PatchAuthor patch({.pitch_hz = 220.0, .seconds = 2.5, .num_harmonics = 32, .level = soft_saw});
    // The loop ends well before the tone fades out. A grain that runs past the end goes on where the sound starts.
    patch.set_all_lanes({{"loop_2", 0.84}});
    patch.set_main_envelope({{"A", 0.005}, {"S", 1}, {"R", 0.2}});
    patch.save(file);
}

/// A voice that goes from "oo" over "ah" to "eh".
double vowels(int harmonic, double time01) {
    const double hz = 165.0 * harmonic;
    const double first_formant_hz = 330.0 + 430.0 * bell(time01, 0.55, 0.25);
    const double second_formant_hz = 750.0 + 1150.0 * time01 * time01;
    return 0.5 / (harmonic * harmonic) + bell(hz, first_formant_hz, 130.0) + 0.5 * bell(hz, second_formant_hz, 170.0) +
           0.16 * time01 * bell(hz, 2800.0, 350.0);
}

constexpr std::array<double, NUM_LANES> CHOIR_DETUNE_CENTS{0, 5, -5, 8, -8, 3};
/// A share of the grain gain's range: from half the gain down by 5.8 dB.
constexpr double IN_TUNE_GAIN_DEPTH = -0.079;

void write_choir(const juce::File& file) {
    PatchAuthor patch({.pitch_hz = 165.0, .seconds = 1.8, .num_harmonics = 24, .level = vowels, .drift_cents = 7.0});
    patch.set({{"cutoff", 5000}, {"master_gain", -3}});
    patch.set_all_lanes({{"grain_size", 0.28}, {"grain_density", 5}, {"pos_jitter", 0.08}, {"emit_jitter", 0.6}});
    patch.set_all_lanes({{"cycle_mode", PING_PONG}, {"loop_1", 0.05}, {"loop_2", 0.7}, {"speed", 0.2}});
    patch.set_all_lanes({{"pan_jitter", 0.7}});
    patch.set_each_lane("detune", CHOIR_DETUNE_CENTS);

    patch.set_main_envelope({{"A", 0.9}, {"S", 1}, {"R", 3}});
    patch.modulate(patch.add_source("PRESSURE"), "linked_pos_offset", 0.15);

    // High notes are little but their fundamental behind the filter, and a single partial has nothing to fill the
    // moments in which its copies cancel. Lanes detuned in cents beat the faster the higher the note (lanes 3 and 4, 16
    // cents apart, 39 times a second at note 108), and each beat of lanes of near-equal level falls almost to silence.
    // The grains of a lane, which read the drifting source 25 times as fast as recorded there, wander apart in phase:
    // five to a grain's length dip by up to 13 dB, eight by about 7. From note 88 to note 97 the key's source takes the
    // detune away and thickens the grains to ten, each at half the gain so that the note stays about as loud, and
    // leaves the notes below as they were.
    const auto key = patch.add_source("KEYTRACK");
    patch.set_curve(key, {{0.0f, 0.0f}, {key01(87.5f), 0.0f}, {key01(96.5f), 1.0f}, {1.0f, 1.0f}});
    for (int lane = 0; lane < NUM_LANES; ++lane)
        if (CHOIR_DETUNE_CENTS[static_cast<size_t>(lane)] != 0.0)
            patch.modulate_to(key, lane_param_id(lane, "detune").toRawUTF8(), 0.0);
    patch.modulate_to(key, "linked_grain_density", 10.0);
    patch.modulate_to(key, "linked_grain_gain", 0.5);
    // Lanes that still beat, however slowly, add up as their powers do; lanes exactly in tune add in phase, 5.8 dB
    // louder. Where the last of the detune goes, a second key source takes the grains down by as much.
    const auto in_tune = patch.add_source("KEYTRACK");
    patch.set_curve(in_tune, {{0.0f, 0.0f}, {key01(96.5f), 0.0f}, {key01(97.0f), 1.0f}, {1.0f, 1.0f}});
    patch.modulate(in_tune, "linked_grain_gain", IN_TUNE_GAIN_DEPTH);

    patch.add_effect("SHIMMER", {{"fx_dry_wet", 0.2}, {"shimmer_pitch", 12}, {"shimmer_cutoff", 6000}});
    // A top note in tune is one steady partial. A reverb of fixed lines gives it back at a level and in a phase that
    // depend on where it falls among the lines' resonances, so the notes from 97 up came out 5 to 7 dB louder or softer
    // than their neighbours; the swinging lines of the cloud reverb wander over the resonances, and give each note
    // about as much.
    patch.add_effect("CLOUDS", {{"fx_dry_wet", 0.2}, {"size", 0.85}, {"lush", 0.5}});
    patch.save(file);
}

/// A struck bar: few overtones, and the higher the sooner gone.
double struck(int harmonic, double time01) {
    static constexpr double LEVELS[] = {1.0, 0.3, 0.08, 0.55, 0.04, 0.1, 0.3, 0.02, 0.03, 0.22, 0.02, 0.02, 0.12};
    return LEVELS[harmonic - 1] * std::exp(-time01 * (1.0 + 0.9 * harmonic));
}

void write_keys(const juce::File& file) {
    PatchAuthor patch({.pitch_hz = 440.0, .seconds = 1.5, .num_harmonics = 13, .level = struck, .stretch = 0.0002});
    patch.set({{"cutoff", 1800}, {"master_gain", 6}});
    // Short enough to end inside the source at note 96, where a grain reads it 4.8 times as fast as recorded.
    patch.set_all_lanes({{"grain_size", 0.12}, {"speed", 0.6}, {"cycle_mode", PING_PONG}});
    patch.set_all_lanes({{"loop_1", 0.4}, {"loop_2", 0.6}});
    patch.set_each_lane("grain_pan", {0, -0.2, 0.2, -0.4, 0.4, 0});

    const auto envelope = patch.set_main_envelope({{"A", 0.001}, {"D", 6}, {"S", 0}, {"R", 0.9}, {"adsr_amt", 0.2}});
    const auto strike = patch.add_source("STRIKE");
    patch.modulate(strike, "adsr_amt", 0.8, envelope);
    patch.modulate(strike, "cutoff", 0.3);
    // The grains hold each note as one steady tone, which an echo or a reverb of fixed lines meets in a phase that
    // depends on the note: at 0.15 of the mix with a reverb at 0.2 beside it, neighbouring keys played up to 13 dB
    // apart, and at note 107 an echo met the note just where a turn of the grains let it sink. At 0.06, alone, the
    // echoes leave every key within 3 dB of the next.
    patch.add_effect("DELAY", {{"fx_dry_wet", 0.06}, {"delay_time", 375}, {"fb", 0.4}, {"delay_lp", 3500}});
    patch.save(file);
}

/// A saw that hollows into a square, with a resonance climbing through it.
double growl(int harmonic, double time01) {
    const double hollow = harmonic % 2 == 0 ? 1.0 - 0.9 * time01 : 1.0;
    return hollow * (1.0 + 2.0 * bell(std::log2(harmonic), 1.5 + 3.5 * time01, 0.3)) / harmonic;
}

void write_bass(const juce::File& file) {
    PatchAuthor patch({.pitch_hz = 110.0, .seconds = 1.5, .num_harmonics = 60, .level = growl});
    patch.set({{"fil_mode", LP_24}, {"cutoff", 350}, {"reso", 0.3}, {"crunch_mode", SOFT}, {"crunch", 0.2}});
    patch.set({{"master_gain", -5}});
    // A grain reads its source faster the higher the note, 9.5 times as fast as recorded at note 96. Grains this short
    // end inside the source up to there. Behind the low-pass filter a high note is little more than its fundamental,
    // and two grains that meet in opposite phase cancel it: four overlapping grains never all do, where two left
    // holes of 20 to 27 dB at notes 93 to 106. The gain keeps the denser sound as loud as before.
    patch.set_all_lanes({{"transpose", -12}, {"grain_size", 0.1}, {"grain_density", 4}, {"speed", 0.3}});
    patch.set_all_lanes({{"cycle_mode", PING_PONG}, {"start_pos", 0.02}, {"loop_1", 0.02}, {"loop_2", 0.3}});

    patch.set_main_envelope({{"A", 0.002}, {"D", 0.6}, {"S", 0.8}, {"R", 0.12}});
    patch.modulate(patch.add_source("ADSR", {{"A", 0.002}, {"D", 0.7}, {"S", 0.15}, {"R", 0.2}}), "cutoff", 0.25);
    patch.modulate(patch.add_source("STRIKE"), "cutoff", 0.1);
    patch.modulate(patch.add_source("PRESSURE"), "cutoff", 0.2);
    patch.save(file);
}

/// One narrow band of overtones after another.
double climbing(int harmonic, double time01) {
    return 0.25 * bell(harmonic, 1.0, 0.5) + bell(std::log2(harmonic), 4.0 * time01, 0.22) / std::sqrt(harmonic);
}

void write_texture(const juce::File& file) {
    PatchAuthor patch({.pitch_hz = 330.0, .seconds = 1.2, .num_harmonics = 16, .level = climbing});
    patch.set({{"cutoff", 6000}, {"master_gain", -1}});
    // Each lane's grains must overlap at the longest interval that jitter and the random density can make, or a note
    // falls silent between them wherever one lane carries most of the sound, as at low notes: more than 1 + jitter
    // grains to a grain's length, and a random source that only adds to the density.
    patch.set_all_lanes({{"grain_size", 0.14}, {"grain_skew", -0.9}, {"pos_jitter", 0.7}, {"emit_jitter", 0.4}});
    patch.set_all_lanes({{"start_pos", 0.4}, {"speed", 0}, {"pan_jitter", 1}, {"grain_density", 2}});
    patch.set_each_lane("transpose", {-12, 0, 0, 0, 0, -12});

    patch.set_main_envelope({{"A", 0.02}, {"S", 1}, {"R", 2.5}});
    patch.modulate(
        patch.add_source("RANDOM", {{"factor", 0.5}, {"rnd_attack", 900}, {"rnd_release", 900}, {"bipolar", 0}}),
        "linked_grain_density", 0.08);
    patch.modulate(patch.add_source("PRESSURE"), "linked_grain_density", 0.25);
    // A high note reads the source many times as fast as it was recorded: a grain passes much of it, and from note 102
    // all of it, within its own length. What the filter leaves of a lane there, little more than its fundamental, lies
    // in one stretch of the source, so each lane sounds in bursts as its grains pass that stretch, and two grains to a
    // grain's length left holes of 20 to 28 dB between the bursts at notes 97 to 108. From note 84 up ever more grains
    // fill them, eight times as many from note 100 on; they add in random phase, so each plays 10 dB more quietly.
    const auto keytrack = patch.add_source("KEYTRACK");
    patch.set_curve(keytrack, {{0.0f, 0.0f}, {key01(84), 0.0f}, {key01(100), 1.0f}, {1.0f, 1.0f}});
    patch.modulate(keytrack, "linked_grain_density", 0.3);
    patch.modulate(keytrack, "linked_grain_gain", -0.162);
    // Grains at random places and times still let the bursts bunch up and leave gaps, 15 to 20 dB deep; grains nearly
    // evenly spaced from nearly one place keep the top notes a few decibels steadier.
    patch.modulate_to(keytrack, "linked_pos_jitter", 0.1);
    patch.modulate_to(keytrack, "linked_emit_jitter", 0.05);
    // At the top notes the grains hold a steady tone, which the echoes meet in a phase that depends on the note: at 0.3
    // of the mix they set neighbouring keys up to 3.3 dB apart. The echoes also fill the moments in which the cloud's
    // wandering return cancels the note, so with half of them the cloud takes a little less of the mix.
    patch.add_effect("DELAY", {{"fx_dry_wet", 0.15}, {"delay_time", 290}, {"fb", 0.5}, {"delay_hp", 300}});
    patch.add_effect("CLOUDS", {{"fx_dry_wet", 0.3}, {"size", 0.8}, {"lush", 0.6}});
    patch.save(file);
}

} // namespace

void write_patches(const juce::File& root) {
    write_start_patch(rebased(startup_patch_file(), root));
    write_init_patch(rebased(init_patch_file(), root));

    const auto library = rebased(factory_patches_dir(), root);
    write_choir(library.getChildFile("Pads/SLOW CHOIR.tarvo"));
    write_keys(library.getChildFile("Keys/GLASS BARS.tarvo"));
    write_bass(library.getChildFile("Basses/HOLLOW GROWL.tarvo"));
    write_texture(library.getChildFile("Textures/OVERTONE RAIN.tarvo"));
}

} // namespace zent::factory
