// What hosts do to a plug-in, done to the built bundle.

#include "core/log.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "stress_rig.h"
#include "support/paths.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/settings_keys.h"
#include "vocabulary/state_ids.h"

#include <thread>

namespace zent {
namespace {

// The longest block that the rate test announces in prepare, and also the limit for the lengths it
// then plays, so no block exceeds what was announced.
constexpr int MAX_HOST_BLOCK = 8192;
// Used as a bare index bound, so it must not exceed the bundle's parameter count: past the end
// juce::Array returns a null pointer, and setValue would be called through it.
constexpr int NUM_PARAMETERS = 212;
constexpr double RATES[] = {22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0};

// Drives the built bundle through the calls a host makes and judges it by its output. Blocks must
// hold finite samples only, and comes_to_sound then tells a working instance from one that has
// merely gone silent. The player is shared by the blocks of a test, so while keep_playing runs,
// the test's own thread must leave plays_block alone.
struct StressHosts : StressRig {
    [[nodiscard]] static bool comes_to_sound(HostedPlugin& plugin) {
        return pump_until([&] { return peak_of(plugin.render(2048, one_note(2000))) > 1e-5f; });
    }

    // Sound is awaited here so that a test starts from an instance that is already playing the
    // patch.
    std::unique_ptr<HostedPlugin> make_playing_instance() {
        auto plugin = std::make_unique<HostedPlugin>(built_bundle());
        plugin->set_state(patch);
        EXPECT_TRUE(comes_to_sound(*plugin));
        return plugin;
    }

    /// Starts from a buffer of NaN, so that a sample which is not written is found too.
    [[nodiscard]] bool plays_block(HostedPlugin& plugin, int length, bool bypassed = false) {
        juce::AudioBuffer<float> audio(2, length);
        for (int channel = 0; channel < 2; ++channel)
            std::fill_n(audio.getWritePointer(channel), length, std::nanf(""));
        auto midi = player.play(length);
        if (bypassed)
            plugin.instance().processBlockBypassed(audio, midi);
        else
            plugin.instance().processBlock(audio, midi);
        return is_finite(audio);
    }

    // Zero is a legal result, and min caps the fixed lengths: with a limit of 33, both 255 and 257
    // become 33. The last entry covers 0 to limit inclusive.
    int any_block_length(int limit) {
        return std::min(limit, pick(random, {0, 1, 2, 31, 255, 257, limit, random.nextInt(limit + 1)}));
    }

    // The returned thread's destructor requests a stop and joins, so declare it after the plugin,
    // which it uses by reference. A failed assertion leaves only the lambda: playback ends, but
    // the test carries on.
    std::jthread keep_playing(HostedPlugin& plugin) {
        return std::jthread([this, &plugin](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                ASSERT_TRUE(plays_block(plugin, 256));
                juce::Thread::sleep(3);
            }
        });
    }

    const juce::MemoryBlock patch = make_full_patch();
    RandomPlayer player{random.nextInt()};
};

using StressHostsThreads = StressHosts;

TEST_F(StressHosts, AnyRateAndBlockSize) {
    const auto plugin = make_playing_instance();
    for (const double rate : RATES) {
        plugin->prepare(rate, MAX_HOST_BLOCK);
        for (int block = stress_amount(8, 400); block > 0; --block)
            ASSERT_TRUE(plays_block(*plugin, any_block_length(MAX_HOST_BLOCK))) << rate;
        // Finite blocks may still be silent, so each rate must also produce a note.
        EXPECT_TRUE(comes_to_sound(*plugin)) << rate;
    }
}

TEST_F(StressHosts, PrepareReleaseResetBypassAndTempoInAnyOrder) {
    const auto plugin = make_playing_instance();
    auto& instance = plugin->instance();
    int block_size = 256;
    bool is_prepared = true;
    for (int step = stress_amount(60, 3000); step > 0; --step) {
        // Choices 0 and 1 prepare, 6 and 7 change nothing, and 3 does nothing while released.
        // Blocks are played only between a prepare and the next release.
        const int choice = random.nextInt(8);
        if (choice < 2) {
            block_size = pick(random, {1, 33, 512, 2048});
            instance.prepareToPlay(pick(random, RATES), block_size);
            is_prepared = true;
        } else if (choice == 2) {
            instance.releaseResources();
            is_prepared = false;
        } else if (choice == 3 && is_prepared) {
            instance.reset();
        } else if (choice == 4) {
            instance.setPlayHead(nullptr);
        } else if (choice == 5) {
            plugin->set_tempo(pick(random, {0.0, 0.0, 0.001, 120.0, 999.0}));
        }
        if (is_prepared) {
            const bool bypassed = one_in(random, 4);
            ASSERT_TRUE(plays_block(*plugin, any_block_length(block_size), bypassed));
        }
    }
    // The last random step may have left the instance released, so it is prepared again before it
    // has to sound.
    plugin->prepare(48000.0, 256);
    EXPECT_TRUE(comes_to_sound(*plugin));
}

TEST_F(StressHosts, EveryParameterAutomatedOnEveryBlock) {
    const auto plugin = make_playing_instance();
    const auto& parameters = plugin->instance().getParameters();
    for (int block = stress_amount(150, 20'000); block > 0; --block) {
        if (block % 50 == 0)
            plugin->set_tempo(pick(random, {0.0, 140.0}));
        // Both ends of the normalised range are listed beside two random values, so extremes come
        // up often.
        for (int index = 0; index < NUM_PARAMETERS; ++index)
            parameters[index]->setValue(pick(random, {0.0f, 1.0f, random.nextFloat(), random.nextFloat()}));
        ASSERT_TRUE(plays_block(*plugin, 256));
    }

    // The output stage hides NaN, so a filter that has blown up for good would show as silence.
    plugin->set_state(patch);
    EXPECT_TRUE(comes_to_sound(*plugin));
}

TEST_F(StressHosts, EightInstancesComeAndGoInAnyOrder) {
    std::array<std::unique_ptr<HostedPlugin>, 8> plugins;
    // Fills an empty slot or unloads a full one, then plays a block on every living instance, so
    // harm done to the others by a load or unload shows at once.
    const auto toggle = [&](std::unique_ptr<HostedPlugin>& plugin) {
        plugin = plugin ? nullptr : std::make_unique<HostedPlugin>(built_bundle());
        if (plugin && one_in(random, 4))
            plugin->set_state(patch);
        for (const auto& other : plugins)
            EXPECT_TRUE(!other || plays_block(*other, 256));
    };
    // All slots start empty, so this pass loads eight instances and plays 1 + 2 + ... + 8 = 36
    // blocks.
    for (auto& plugin : plugins)
        toggle(plugin);
    for (int step = stress_amount(3, 200); step > 0; --step)
        toggle(plugins[static_cast<size_t>(random.nextInt(8))]);
}

// The alias gives this test a suite name of its own on the same fixture, so it can be filtered
// separately.
TEST_F(StressHostsThreads, StateIsSavedAndLoadedWhileAudioRuns) {
    const auto plugin = make_playing_instance();
    const auto audio_thread = keep_playing(*plugin);
    for (int round = stress_amount(5, 500); round > 0; --round) {
        editor.edit();
        const auto name = state.set_patch_name("Round " + juce::String(round), true);
        plugin->set_state(save());
        // The name changes with each round, so a state left over from the previous round cannot
        // pass.
        ASSERT_EQ(read_tree(plugin->get_state()).getChildWithName(ids::PARTS)[ids::PATCH_NAME].toString(), name);
    }
}

TEST_F(StressHosts, TheEditorOpensAndClosesDuringPlayback) {
#if TARVO_SANITIZED
    // JUCE and Mesa leak with a context, in a way that cannot be told from a leak of the unloaded plug-in.
    constexpr bool MAY_USE_OPEN_GL = false;
#else
    constexpr bool MAY_USE_OPEN_GL = true;
#endif
    for (const bool use_open_gl : {false, true}) {
        const int rounds = use_open_gl && !MAY_USE_OPEN_GL ? 0 : stress_amount(3, 100);
        if (rounds == 0)
            continue;

        // Stored inverted, and before the instance is made, so that the bundle finds it from the
        // start.
        open_settings_file()->setValue(DISABLE_OPEN_GL, !use_open_gl);
        const auto plugin = make_playing_instance();
        const auto audio_thread = keep_playing(*plugin);
        for (int round = 0; round < rounds; ++round) {
            // Must be destroyed before the next round: createEditorIfNeeded returns an editor that
            // is still open, which would then have two owners.
            const std::unique_ptr<juce::AudioProcessorEditor> view(plugin->instance().createEditorIfNeeded());
            ASSERT_NE(view, nullptr);
            view->addToDesktop(0);
            view->setVisible(true);
            pump_for(pick(random, {0, 10, 100}));
        }
    }
    // The setting reaches the bundle through the shared home folder, or the second half would draw in software too.
    EXPECT_EQ(LogFile::location().loadFileAsString().contains("OpenGL - trying to activate"), MAY_USE_OPEN_GL);
}

} // namespace
} // namespace zent
