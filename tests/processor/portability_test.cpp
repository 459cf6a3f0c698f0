#include "lanes/lane_src_state_manager.h"
#include "params/dyn_params.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "support/fresh_home.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "support/settled_downloads.h"
#include "vocabulary/settings_keys.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

constexpr int RATE = 48000;

/// Letters of no single 8-bit code page, one of them beyond 16 bits.
const juce::String NAME = juce::String::fromUTF8("Größe Звук 音色 \U0001F3B9");
const juce::String PATCH_NAME = NAME + ".tarvo";

juce::MemoryBlock bytes_of(const juce::File& file) {
    juce::MemoryBlock bytes;
    EXPECT_TRUE(file.loadFileAsData(bytes)) << file.getFullPathName();
    return bytes;
}

void write_file(const juce::File& file, const juce::MemoryBlock& bytes) {
    ASSERT_TRUE(file.create().wasOk() && file.replaceWithData(bytes.getData(), bytes.getSize()));
}

/// Both channels of a chord, one after the other.
std::vector<float> play_chord(ProcessorRig& rig) {
    pump_messages();
    EXPECT_TRUE(pump_until([&] { return rig.model.count_lane_jobs() == 0; }));
    pump_messages();
    rig.render(RATE / 2);

    juce::MidiBuffer midi;
    for (const int key : {50, 57, 69})
        midi.addEvent(juce::MidiMessage::noteOn(1, key, 0.8f), 10 * key);
    const auto audio = rig.render(RATE, midi);

    std::vector<float> samples;
    for (int channel = 0; channel < 2; ++channel)
        samples.insert(samples.end(), audio.getReadPointer(channel), audio.getReadPointer(channel) + RATE);
    return samples;
}

/// A patch with nothing random in it, and how far its sound may move between systems.
struct Patch {
    const char* folder;
    std::vector<const char*> effects;
    double max_error; ///< The RMS of the difference, relative to that of the sound.
};

const Patch PATCHES[] = {
    // The voices, the phaser and the reverb go through the systems' own maths libraries, which differ in the last bit
    // of a float now and then. Between Linux and Wine that moves the sound by 4e-7.
    {"without delay", {"PHASER", "REVERB"}, 1e-5},
    // The delay's high-pass is a biquad on floats whose poles lie close to 1 at 20 Hz, which amplifies its own
    // rounding.
    // When its input differs in the last bit it rounds differently, and the sound moves by 1e-4: so it does behind the
    // phaser. Behind the voices alone, which agree bit for bit, the delay agrees too, but the bound must hold for any
    // input within float tolerance.
    {"delay", {"DELAY"}, 1e-3},
};

/// Leaves the patch, the state after saving it, and the sound of that state.
void leave_patch_state_and_sound(const Patch& patch, const juce::File& folder) {
    ProcessorRig author;
    author.model.lane_manager->set_embed_samples(true);
    for (const int lane : {0, 4})
        author.model.lane_manager->set_lane_source(lane, make_stereo_lane_src(RATE, lane + 1), "noise");
    const auto state = read_tree(author.save());
    for (const char* effect : patch.effects)
        state.getChildWithName(ids::PARTS)
            .getChildWithName(ids::FX_RACK)
            .appendChild(make_node_with_dyn_params(effect), nullptr);
    author.load(state);

    ASSERT_TRUE(folder.createDirectory().wasOk());
    ASSERT_TRUE(author.model.save_patch(folder.getChildFile(PATCH_NAME)));
    write_file(folder.getChildFile("state"), author.save());

    ProcessorRig player;
    player.load(author.save());
    const auto sound = play_chord(player);
    write_file(folder.getChildFile("sound"), {sound.data(), sound.size() * sizeof(float)});
}

void expect_the_sound_left_in(const juce::File& folder, ProcessorRig& rig, double max_error) {
    const auto sound = play_chord(rig);
    const auto bytes = bytes_of(folder.getChildFile("sound"));
    ASSERT_EQ(bytes.getSize(), sound.size() * sizeof(float));

    const auto* expected = static_cast<const float*>(bytes.getData());
    double energy = 0.0, error = 0.0;
    for (size_t i = 0; i < sound.size(); ++i) {
        energy += expected[i] * expected[i];
        error += std::pow(sound[i] - expected[i], 2);
    }
    EXPECT_GT(energy, 1.0);
    EXPECT_LT(std::sqrt(error / energy), max_error);
}

struct Portability : testing::Test, FreshHome {};

// Each system leaves its files in a folder of its own and then reads those of all. `scripts/test-windows` names one
// exchange folder for both systems; without it a system meets only itself.
TEST_F(Portability, WhatAnySystemSavedSoundsTheSameHere) {
    const auto exchange = juce::File::getCurrentWorkingDirectory().getChildFile(
        juce::SystemStats::getEnvironmentVariable("TARVO_EXCHANGE_DIR", dir.getChildFile("all").getFullPathName()));
    const auto own_folder = exchange.getChildFile(juce::SystemStats::getOperatingSystemName());
    for (const auto& patch : PATCHES)
        leave_patch_state_and_sound(patch, own_folder.getChildFile(patch.folder));
    ASSERT_TRUE(own_folder.getChildFile("path").replaceWithText(own_folder.getFullPathName()));

    for (const auto& folder : exchange.findChildFiles(juce::File::findDirectories, false)) {
        SCOPED_TRACE(folder.getFileName());
        for (const auto& patch : PATCHES) {
            SCOPED_TRACE(patch.folder);
            const auto patch_folder = folder.getChildFile(patch.folder);
            const FreshHome home;
            ProcessorRig from_state, from_patch;

            from_state.load(bytes_of(patch_folder.getChildFile("state")));
            EXPECT_EQ(from_state.state.get_patch_name(), NAME);
            expect_the_sound_left_in(patch_folder, from_state, patch.max_error);

            ASSERT_TRUE(from_patch.model.load_patch(patch_folder.getChildFile(PATCH_NAME), true));
            expect_the_sound_left_in(patch_folder, from_patch, patch.max_error);
        }

        // A stored path leads nowhere on another system.
        const FreshHome home;
        ProcessorRig rig;
        for (const auto& key : {USER_PATCH_SAVE_DIR, PACK_DIRS})
            rig.model.get_settings().setValue(key, folder.getChildFile("path").loadFileAsString());
        EXPECT_EQ(rig.model.get_user_patch_save_dir(), folder == own_folder ? folder : user_patches_dir());
        EXPECT_EQ(rig.model.count_existing_packs(), folder == own_folder ? 1 : 0);
    }
}

TEST_F(Portability, HomePatchPackAndUserFolderMayHaveAnyLetters) {
    set_home_folder(dir.getChildFile(NAME));
    const auto user_folder = dir.getChildFile("user " + NAME);
    const auto user_patch = user_folder.getChildFile(PATCH_NAME);
    const auto source = make_stereo_lane_src();
    {
        ProcessorRig author;
        author.model.lane_manager->set_embed_samples(false);
        author.model.lane_manager->set_lane_source(2, source, "noise");
        ASSERT_TRUE(user_folder.createDirectory().wasOk());
        ASSERT_TRUE(author.model.save_patch(user_patch));
    }
    open_settings_file()->setValue(USER_PATCH_DIRS, user_folder.getFullPathName());

    // The samples go into the pack too, and are then to be found nowhere else.
    juce::ZipFile::Builder pack;
    pack.addEntry(new juce::MemoryInputStream(nullptr, 0, false), 0, NAME + "/", juce::Time::getCurrentTime());
    pack.addFile(user_patch, 6, NAME + "/" + PATCH_NAME);
    for (const auto& file : user_lane_sources_dir().findChildFiles(juce::File::findFiles, false))
        pack.addFile(file, 6, NAME + "/lane_sources/" + file.getFileName());
    juce::MemoryOutputStream archive;
    ASSERT_TRUE(pack.writeToStream(archive, nullptr));
    write_file(downloads_dir().getChildFile(NAME + " PackTarvo.zip"), archive.getMemoryBlock());
    ASSERT_TRUE(user_lane_sources_dir().deleteRecursively());

    settle_downloads();
    ProcessorRig rig;
    juce::Array<juce::File> listed;
    for (const auto& entry : rig.model.list_all_patches(false, false, true))
        listed.add(entry.file);
    for (const auto& patch : {user_patch, packs_dir().getChildFile(NAME).getChildFile(PATCH_NAME)}) {
        EXPECT_TRUE(listed.contains(patch)) << patch.getFullPathName();
        EXPECT_TRUE(rig.model.load_patch(patch, true));
        EXPECT_EQ(rig.state.get_patch_name(), NAME);
        EXPECT_TRUE(same_bits(rig.model.lane_manager->get_lane_src(2).samples, source.samples));
    }
}

} // namespace
} // namespace zent
