// Every kind of input, mutated. Each is either refused, with the sound and the files as they were, or taken and played.
// What a host's instance reads goes through the built bundle, which shares the test's home folder: a state, and the
// settings, favourites, downloaded packs and lane-source files that an instance reads as it is made or given a state.
// What only the plug-in's own editor reads (patch files, sub-presets, audio files, the start patch named in the
// settings, the lists of patches) is driven in this process, since the bundle's editor runs in a JUCE of its own.
// After a crash the input that caused it still lies in the test's home folder.

#include "decomposition/decomposition_job.h"
#include "effects/fx_registry.h"
#include "effects/fx_strip_state.h"
#include "mutations.h"
#include "params/dyn_params.h"
#include "patches/packs/take_downloads.h"
#include "patches/patch_extractor.h"
#include "patches/sub_preset.h"
#include "storage/file_names.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "stress_rig.h"
#include "support/lanes/lane_sources.h"
#include "support/log_tail.h"
#include "support/mounts_linux.h"
#include "support/paths.h"
#include "support/settled_downloads.h"
#include "support/special_files_linux.h"
#include "toolkit/hosted_plugin.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <tuple>

namespace zent {
namespace {

enum class Outcome { REFUSED, TAKEN };

constexpr int NOTE_SAMPLES = 512;

/// Without waiting for the disk, as JUCE's streams do. The file is replaced whole, since a hosted instance may be
/// reading it on its own thread, and a user's editor or JUCE's saving replace it whole too.
void put(const juce::File& file, const juce::MemoryBlock& bytes) {
    file.getParentDirectory().createDirectory();
    const auto path = file.getFullPathName().toStdString();
    std::ofstream(path + ".part", std::ios::binary).write(bytes.begin(), static_cast<std::streamsize>(bytes.getSize()));
    std::filesystem::rename(path + ".part", path);
}

bool has_line_with(const std::vector<std::string>& lines, const juce::String& text) {
    return std::ranges::any_of(lines, [&](const auto& line) { return line.find(text.toStdString()) != line.npos; });
}

struct StressInputs : StressRig, Receiver {
    StressInputs() {
        processor.user_message->_on_message.connect(this, [this](const UserMessage::Msg& message) {
            if (message.is_error)
                shown_error = message.text;
        });
    }

    /// Ends with a good patch, since the output stage would hide a NaN that had settled in the engine.
    void feed(const std::function<Outcome()>& try_one_input) {
        const int num_inputs = stress_amount(30, 10'000);
        int num_taken = 0;
        for (int input = 1; input <= num_inputs && !HasFailure(); ++input) {
            SCOPED_TRACE("input " + std::to_string(input));
            num_taken += try_one_input() == Outcome::TAKEN;
            undo_manager.clearUndoHistory();
            if (input % 500 == 0 || input == num_inputs)
                std::cout << input << " inputs, " << num_taken << " taken" << std::endl;
        }
        EXPECT_GT(num_taken, 0);
        EXPECT_LT(num_taken, num_inputs);

        load(good_patch);
        get_ready_to_play(*this);
        EXPECT_GT(peak_of(render(8192, one_note(8000))), 0.0f);
    }

    Outcome play() {
        get_ready_to_play(*this);
        processor.reset();
        EXPECT_TRUE(is_finite(render(NOTE_SAMPLES + 64, one_note(NOTE_SAMPLES))));
        return Outcome::TAKEN;
    }

    Outcome refused_leaving(const juce::ValueTree& before) {
        EXPECT_TRUE(!undo_manager.canUndo() && state_to_bytes(snapshot(), false) == state_to_bytes(before, false));
        return Outcome::REFUSED;
    }

    /// Between them they have every kind of source and effect.
    std::vector<juce::MemoryBlock> make_good_patches() {
        const auto empty = save();
        std::vector<juce::MemoryBlock> patches;
        for (int variant = 0; variant < model.fx_registry->get_types().size(); ++variant) {
            editor.make_small_patch(variant);
            patches.push_back(with_counted_ids(save()));
            load(empty);
        }
        undo_manager.clearUndoHistory();
        return patches;
    }

    /// Made as a host makes one, so that it reads the settings, the favourites and the downloads as they are now. It
    /// must play whatever it found there.
    std::unique_ptr<HostedPlugin> make_instance() const {
        settle_downloads();
        auto plugin = std::make_unique<HostedPlugin>(bare_bundle());
        EXPECT_TRUE(plays_good_patch(*plugin));
        return plugin;
    }

    /// The lanes of a state are built on the instance's own threads.
    [[nodiscard]] bool plays_good_patch(HostedPlugin& plugin) const {
        plugin.set_state(good_patch);
        return pump_until([&] {
            const auto audio = plugin.render(NOTE_SAMPLES + 64, one_note(NOTE_SAMPLES));
            EXPECT_TRUE(is_finite(audio));
            return peak_of(audio) > 0.0f;
        });
    }

    /// Keeps the plug-in loaded between the instances of single inputs, as another instance in the host would. Else
    /// each would be the first, and start the plug-in's message thread and its log again, which trims the log.
    void keep_plugin_loaded() { resident.emplace(bare_bundle()); }

    const std::vector<juce::MemoryBlock> good_patches = make_good_patches();
    const juce::MemoryBlock& good_patch = good_patches.front();
    const juce::File patch_file = dir.getChildFile("input" + PATCH_FILE_EXTENSION);
    juce::String shown_error;
    LogTail log;
    std::optional<HostedPlugin> resident;
};

juce::StringArray effect_types(const juce::ValueTree& state) {
    juce::StringArray types;
    for (const auto& effect : state.getChildWithName(ids::PARTS).getChildWithName(ids::FX_RACK))
        types.add(effect.getType().toString());
    return types;
}

/// What a load keeps of a stored rack.
juce::StringArray known_effect_types(const juce::ValueTree& state, const FxRegistry& registry) {
    juce::StringArray types;
    for (const auto& type : effect_types(state))
        if (registry.has_type(type) && types.size() < FxStripState::MAX_FX)
            types.add(type);
    return types;
}

TEST_F(StressInputs, States) {
    HostedPlugin plugin(built_bundle());
    auto before = plugin.get_state();
    feed([&] {
        const auto input = mutate_tree(pick(random, good_patches), random);
        put(patch_file, input);
        plugin.set_state(input);
        EXPECT_TRUE(is_finite(plugin.render(NOTE_SAMPLES + 64, one_note(NOTE_SAMPLES))));

        const auto after = plugin.get_state();
        const bool is_state = read_tree(input).getChildWithName(ids::PARTS).isValid();
        EXPECT_TRUE(is_state ? read_tree(after).isValid() : after == before);
        if (is_state) {
            EXPECT_EQ(effect_types(read_tree(after)).joinIntoString(" "),
                      known_effect_types(read_tree(input), *model.fx_registry).joinIntoString(" "));
        }
        before = after;
        return is_state ? Outcome::TAKEN : Outcome::REFUSED;
    });
    plugin.set_state(good_patch);
    EXPECT_TRUE(pump_until([&] { return peak_of(plugin.render(2048, one_note(2000))) > 0.0f; }));
}

/// Each effect with its stored routing: its type, "@" and its input, and ">" where it is stored as chained.
juce::String rack_of(const juce::ValueTree& state) {
    const auto rack = state.getChildWithName(ids::PARTS).getChildWithName(ids::FX_RACK);
    juce::StringArray slots;
    for (int i = 0; i < rack.getNumChildren(); ++i)
        slots.add(rack.getChild(i).getType() + "@" + rack["INP_IDX_" + juce::String(i)].toString() +
                  (static_cast<bool>(rack.getProperty("CHAINED_" + juce::String(i), true)) ? ">" : ""));
    return slots.joinIntoString(" ");
}

// A newer version, or damage, may write kinds that this one does not know, and more effects than its editor shows.
TEST_F(StressInputs, OnlyUnknownKindsAndEffectsPastTheSixthAreLeftOutAndTheLogSaysSo) {
    const auto input = read_tree(good_patch);
    auto parts = input.getChildWithName(ids::PARTS);
    // Stored as saved, so that only what the load leaves out can mark it unsaved.
    parts.setProperty(ids::DIRTY, false, nullptr);
    auto rack = parts.getChildWithName(ids::FX_RACK);
    rack.removeAllChildren(nullptr);
    for (const auto* type :
         {"DELAY", "FLANGER", "REVERB", "CHORUS", "PHASER", "CLOUDS", "SHIMMER", "DELAY", "CHORUS", "KAZOO"})
        rack.appendChild(model.fx_registry->has_type(type) ? make_node_with_dyn_params(type) : juce::ValueTree(type),
                         nullptr);
    for (const auto& [position, chained, input_index] : {std::tuple{0, false, -1},
                                                         {1, true, 1},
                                                         {2, true, -1},
                                                         {3, true, -1},
                                                         {4, false, 0},
                                                         {5, false, -1},
                                                         {6, true, 1},
                                                         {7, false, 1}}) {
        rack.setProperty("CHAINED_" + juce::String(position), chained, nullptr);
        rack.setProperty("INP_IDX_" + juce::String(position), input_index, nullptr);
    }

    auto sources = parts.getChildWithName(ids::MOD_STRIP);
    juce::StringArray kept_sources;
    for (const auto& source : sources)
        kept_sources.add(source.getType().toString());
    sources.addChild({"THEREMIN", {{ids::OBJECT_ID, "theremin"}}}, 1, nullptr);
    parts.getChildWithName(ids::MODS).appendChild(
        {ids::MOD, {{ids::MOD_SRC_UUID, "theremin"}, {ids::MOD_DEST_UUID, "master_gain"}}}, nullptr);

    HostedPlugin plugin(built_bundle());
    log.take_lines();
    plugin.set_state(input);
    EXPECT_TRUE(pump_until([&] { return peak_of(plugin.render(2048, one_note(2000))) > 0.0f; }));

    const auto loaded = read_tree(plugin.get_state());
    const auto loaded_parts = loaded.getChildWithName(ids::PARTS);
    // The unknown effect fed the reverb from bus 2, and the shimmer brings the routing of its old position along.
    EXPECT_EQ(rack_of(loaded), juce::String("DELAY@-1 REVERB@1> CHORUS@-1> PHASER@0 CLOUDS@-1 SHIMMER@1>"));
    juce::StringArray loaded_sources;
    for (const auto& source : loaded_parts.getChildWithName(ids::MOD_STRIP))
        loaded_sources.add(source.getType().toString());
    EXPECT_EQ(loaded_sources.joinIntoString(","), kept_sources.joinIntoString(","));
    for (const auto& modulation : loaded_parts.getChildWithName(ids::MODS))
        EXPECT_NE(modulation[ids::MOD_SRC_UUID].toString(), "theremin");
    EXPECT_TRUE(static_cast<bool>(loaded_parts[ids::DIRTY]));

    std::vector<std::string> lines;
    EXPECT_TRUE(pump_until(
        [&] {
            std::ranges::copy(log.take_lines(), std::back_inserter(lines));
            return has_line_with(lines, "Loaded without the unknown source \"THEREMIN\"");
        },
        20'000));
    for (const auto* entry : {"the unknown effect \"FLANGER\"", "the effect \"DELAY\" past the sixth",
                              "the effect \"CHORUS\" past the sixth", "the unknown effect \"KAZOO\""})
        EXPECT_TRUE(has_line_with(lines, "Loaded without " + juce::String(entry))) << entry;
}

TEST_F(StressInputs, Patches) {
    feed([&] {
        const auto input = mutate_tree(pick(random, good_patches), random);
        put(patch_file, input);
        PatchExtractor browser(model.resolver);
        browser.read(patch_file);
        browser.get_display_data();
        browser.get_lane_gains();

        const auto before = snapshot();
        shown_error.clear();
        const bool loaded = model.load_patch(patch_file, true);
        EXPECT_TRUE(bytes_of(patch_file) == input);
        if (loaded) {
            EXPECT_TRUE(read_tree(save()).isValid());
            return play();
        }
        pump_messages();
        EXPECT_EQ(shown_error, "Can't load - invalid format!");
        return refused_leaving(before);
    });
}

TEST_F(StressInputs, LaneSourceFiles) {
    model.lane_manager->set_embed_samples(false);
    const auto without_source = save();
    const auto with_source = read_tree(without_source);
    put_lane_src(with_source, 0, stored_lane_src(read_tree(good_patch), 1));
    load(with_source);
    const auto referring_patch = save();
    // The lane that this process builds would be logged under the same source.
    wait_for_lanes(*this);
    const auto uuid = stored_lane_src(with_source, 0).desc.uuid;
    const auto file = user_lane_sources_dir().findChildFiles(juce::File::findFiles, false).getFirst();
    const auto good_file = bytes_of(file);

    // The instance reads the file as it takes the state, and then builds the lane on its own threads.
    HostedPlugin plugin(bare_bundle());
    std::vector<std::string> lines;
    const auto play_referring_patch = [&] {
        plugin.set_state(without_source);
        log.take_lines();
        plugin.set_state(referring_patch);
        lines.clear();
        EXPECT_TRUE(pump_until([&] {
            std::ranges::copy(log.take_lines(), std::back_inserter(lines));
            return has_line_with(lines, "exchanged grain sources for lane 0   uuid=" + uuid);
        }));
        plugin.instance().reset();
        const auto audio = plugin.render(NOTE_SAMPLES + 64, one_note(NOTE_SAMPLES));
        EXPECT_TRUE(is_finite(audio));
        return peak_of(audio);
    };

    feed([&] {
        const auto input = mutate_tree(good_file, random);
        put(file, input);
        const float peak = play_referring_patch();
        // A source that is taken may still be silent: a file without the source's own activation has one of zeros.
        const bool is_refused = has_line_with(lines, "Resolver: could not resolve lane source for " + uuid);
        EXPECT_TRUE(!is_refused || peak == 0.0f);
        EXPECT_EQ(stored_lane_src(read_tree(plugin.get_state()), 0).desc.uuid, uuid);
        EXPECT_TRUE(bytes_of(file) == input);

        // The reference has to outlast a bad file, so that the sound comes back with a good one.
        put(file, good_file);
        EXPECT_GT(play_referring_patch(), 0.0f);
        return is_refused ? Outcome::REFUSED : Outcome::TAKEN;
    });
}

TEST_F(StressInputs, Packs) {
    const auto small_patch = with_counted_ids(save());
    const auto make_archive = [&](const juce::String& patch_path) {
        juce::ZipFile::Builder builder;
        const juce::Time time(2020, 0, 1, 0, 0);
        builder.addEntry(new juce::MemoryInputStream("", 0, false), 0, "Pads/", time);
        builder.addEntry(new juce::MemoryInputStream(small_patch, false), 6, patch_path, time);
        builder.addEntry(new juce::MemoryInputStream("samples", 7, false), 0, "Pads/lane_sources/a.trvln", time);
        juce::MemoryOutputStream archive;
        builder.writeToStream(archive, nullptr);
        return archive.getMemoryBlock();
    };
    const auto good_archive = make_archive("Pads/Warm" + PATCH_FILE_EXTENSION);
    const auto download = downloads_dir().getChildFile("PackTarvo Pads.zip");
    // Small, but in the archive's directory its two files claim more than the 4 GiB that a pack may hold.
    auto oversized_archive = good_archive;
    std::uint32_t claim = 0xffffffff;
    for (std::size_t at = 0; at + 28 < oversized_archive.getSize(); ++at) {
        auto* size = oversized_archive.begin() + at + 24;
        if (juce::ByteOrder::littleEndianInt(oversized_archive.begin() + at) == 0x02014b50 &&
            juce::ByteOrder::littleEndianInt(size) > 0) {
            for (int byte = 0; byte < 4; ++byte)
                size[byte] = static_cast<char>(claim >> (8 * byte));
            claim = 0x01000000;
        }
    }

    keep_plugin_loaded();

    feed([&] {
        packs_dir().deleteRecursively();
        reload_settings(*processor.settings);
        processor.settings->removeValue(PACK_DIRS);
        const bool is_oversized = one_in(random, 8);
        const auto input =
            is_oversized ? oversized_archive
            : one_in(random, 8)
                ? make_archive(pick(random, {"Pads/deep/", "../", "Pads/../../", "Pads\\..\\..\\", "C:/", "~/", ""}) +
                               juce::String("Stray") + PATCH_FILE_EXTENSION)
                : mutate_bytes(good_archive, random);
        put(download, input);
        log.take_lines();
        const auto plugin = make_instance();
        const auto lines = log.take_lines();

        for (const auto& file : dir.findChildFiles(juce::File::findFiles, true, "*" + PATCH_FILE_EXTENSION))
            EXPECT_TRUE(file.getParentDirectory().isAChildOf(packs_dir())) << file.getFullPathName();
        const auto pack_patches = packs_dir().findChildFiles(juce::File::findFiles, true, "*" + PATCH_FILE_EXTENSION);
        for (const auto& file : pack_patches) {
            EXPECT_TRUE(bytes_of(file) == small_patch) << file.getFullPathName();
            plugin->set_state(bytes_of(file));
            EXPECT_TRUE(is_finite(plugin->render(NOTE_SAMPLES + 64, one_note(NOTE_SAMPLES))));
            EXPECT_TRUE(read_tree(plugin->get_state()).getChildWithName(ids::PARTS).isValid());
        }

        // A taken archive is renamed aside while it is installed, and then deleted.
        for (const auto& file : downloads_dir().findChildFiles(juce::File::findFiles, false))
            EXPECT_TRUE(file == download) << file.getFullPathName();
        if (download.exists()) {
            EXPECT_TRUE(bytes_of(download) == input);
            // Else the next instance would take it again, over what the user has changed in the pack since.
            EXPECT_TRUE(packs_dir().findChildFiles(juce::File::findFiles, true).isEmpty());
            EXPECT_TRUE(!is_oversized || has_line_with(lines, "that a pack may hold"));
            // Even one in which no pack is found has an error line, which may run over several lines: the log keeps
            // the line breaks of an entry's name.
            EXPECT_TRUE(std::ranges::any_of(lines, [](const auto& line) { return line.starts_with("ERROR"); }));
            return Outcome::REFUSED;
        }

        // Only the editor lists the patches of the registered packs.
        reload_settings(*processor.settings);
        const auto pack = file_from_path(processor.settings->getValue(PACK_DIRS));
        EXPECT_TRUE(pack.isAChildOf(packs_dir())) << pack.getFullPathName();
        EXPECT_FALSE(is_oversized);
        const auto listed = model.list_all_patches(false, false, true);
        for (const auto& file : pack_patches)
            EXPECT_TRUE(!file.isAChildOf(pack) ||
                        std::ranges::any_of(listed, [&](const PatchEntry& entry) { return entry.file == file; }))
                << file.getFullPathName() << " " << pack.getFullPathName();
        return Outcome::TAKEN;
    });
}

// An install that a host's death cut short, at one step of it after another. The next instance finishes it, or undoes
// it and takes the download again: either way the whole pack is in.
TEST_F(StressInputs, KilledPackInstalls) {
    const auto small_patch = with_counted_ids(save());
    juce::ZipFile::Builder builder;
    const juce::Time time(2020, 0, 1, 0, 0);
    builder.addEntry(new juce::MemoryInputStream("", 0, false), 0, "Pads/", time);
    builder.addEntry(new juce::MemoryInputStream(small_patch, false), 6, "Pads/Warm" + PATCH_FILE_EXTENSION, time);
    builder.addEntry(new juce::MemoryInputStream("samples", 7, false), 0, "Pads/lane_sources/a.trvln", time);
    juce::MemoryOutputStream archive;
    builder.writeToStream(archive, nullptr);
    const auto download = downloads_dir().getChildFile("PackTarvo Pads.zip");
    const auto pack = packs_dir().getChildFile("Pads");

    keep_plugin_loaded();
    int num_kills = 0;
    for (int kill_at = 1; kill_at < 100; ++kill_at) {
        SCOPED_TRACE("killed at step " + std::to_string(kill_at));
        packs_dir().deleteRecursively();
        reload_settings(*processor.settings);
        processor.settings->removeValue(PACK_DIRS);
        put(download, archive.getMemoryBlock());
        settle_downloads();

        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ImportHooks hooks;
            int num_steps = 0;
            hooks.on_step = [&] {
                if (++num_steps == kill_at)
                    raise(SIGKILL);
            };
            take_downloads(*model.content_folders, model, {}, hooks);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status))
            break;
        ASSERT_TRUE(WIFSIGNALED(status));
        ++num_kills;

        log.take_lines();
        const auto plugin = make_instance();
        const auto lines = log.take_lines();
        EXPECT_TRUE(bytes_of(pack.getChildFile("Warm" + PATCH_FILE_EXTENSION)) == small_patch);
        EXPECT_EQ(pack.getChildFile("lane_sources/a.trvln").loadFileAsString(), "samples");
        EXPECT_EQ(pack.findChildFiles(juce::File::findFilesAndDirectories, true).size(), 3);
        EXPECT_TRUE(downloads_dir().findChildFiles(juce::File::findFilesAndDirectories, false).isEmpty());
        EXPECT_TRUE(user_data_dir().findChildFiles(juce::File::findDirectories, false, "incoming-*").isEmpty());
        EXPECT_TRUE(has_line_with(lines, "Removed staging folder "));
        reload_settings(*processor.settings);
        EXPECT_EQ(processor.settings->getValue(PACK_DIRS), pack.getFullPathName());

        plugin->set_state(bytes_of(pack.getChildFile("Warm" + PATCH_FILE_EXTENSION)));
        EXPECT_TRUE(is_finite(plugin->render(NOTE_SAMPLES + 64, one_note(NOTE_SAMPLES))));
    }
    EXPECT_GT(num_kills, 5);
}

/// Each entry's bytes stored as they are, so that a test can find them in the archive.
juce::MemoryBlock stored_archive(const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries) {
    juce::ZipFile::Builder builder;
    for (const auto& [name, bytes] : entries)
        builder.addEntry(new juce::MemoryInputStream(bytes, true), 0, name, juce::Time(2020, 0, 1, 0, 0));
    juce::MemoryOutputStream archive;
    builder.writeToStream(archive, nullptr);
    return archive.getMemoryBlock();
}

juce::MemoryBlock text_bytes(const char* text) {
    return {text, std::strlen(text)};
}

/// A pack whose last entry, after a megabyte of samples, is damaged: it is found only once the rest is inflated.
juce::MemoryBlock damaged_pads_archive(const juce::MemoryBlock& patch) {
    const auto marked = text_bytes("the last entry, damaged");
    auto damaged = stored_archive({{"Pads/", {}},
                                   {"Pads/Warm" + PATCH_FILE_EXTENSION, patch},
                                   {"Pads/lane_sources/zeros", juce::MemoryBlock(1 << 20, true)},
                                   {"Pads/last", marked}});
    const std::string_view bytes(damaged.begin(), damaged.getSize());
    damaged[bytes.find(std::string_view(marked.begin(), marked.getSize()))] ^= 1;
    return damaged;
}

/// A crash here ends the whole program, as in the runs above.
TEST_F(StressInputs, SpecialFilesInDownloadsNeitherCrashNorHangAnInstance) {
    namespace fs = std::filesystem;
    keep_plugin_loaded();
    const fs::path downloads = downloads_dir().getFullPathName().toStdString();
    fs::create_directories(downloads / "Piped" / "lane_sources");
    fs::create_symlink("/dev/zero", downloads / "Zero-PackTarvo.zip");
    ASSERT_TRUE(make_pipe(downloads / "Pipe-PackTarvo.zip"));
    ASSERT_TRUE(make_pipe(downloads / "Piped" / "lane_sources" / "a.trvln"));
    put(downloads_dir().getChildFile("Good-PackTarvo.zip"),
        stored_archive({{"Good/", {}}, {"Good/Warm" + PATCH_FILE_EXTENSION, good_patch}}));

    log.take_lines();
    {
        const PipeWatchdog watchdog(
            {downloads / "Pipe-PackTarvo.zip", downloads / "Piped" / "lane_sources" / "a.trvln"},
            std::chrono::seconds(20));
        make_instance();
        EXPECT_FALSE(watchdog.had_to_unblock());
    }
    const auto lines = log.take_lines();

    EXPECT_TRUE(bytes_of(packs_dir().getChildFile("Good/Warm" + PATCH_FILE_EXTENSION)) == good_patch);
    EXPECT_FALSE(packs_dir().getChildFile("Piped").exists());
    for (const auto* name : {"Zero-PackTarvo.zip", "Pipe-PackTarvo.zip", "Piped/lane_sources/a.trvln"}) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(downloads / name))) << name;
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const auto& line) {
            return line.starts_with("ERROR") && line.find((downloads / name).string()) != line.npos &&
                   line.find("no regular file") != line.npos;
        })) << name;
    }
}

/// The settings and the favourites, which an instance reads as it is made. A crash here ends the whole program.
TEST_F(StressInputs, SpecialFilesInTheDataFolderNeitherHangNorExhaustAnInstance) {
    namespace fs = std::filesystem;
    keep_plugin_loaded();
    const std::vector<fs::path> files{settings_file().getFullPathName().toStdString(),
                                      favourites_file().getFullPathName().toStdString()};
    const std::pair<const char*, std::function<bool(const fs::path&)>> specials[] = {
        {"a pipe", make_pipe},
        {"a link to /dev/zero",
         [](const fs::path& path) {
             std::error_code error;
             fs::create_symlink("/dev/zero", path, error);
             return !error;
         }},
    };
    for (const auto& [what, make] : specials) {
        SCOPED_TRACE(what);
        for (const auto& file : files) {
            fs::remove(file);
            ASSERT_TRUE(make(file));
        }
        const auto kind = fs::status(files.front()).type();

        log.take_lines();
        {
            const PipeWatchdog watchdog(files, std::chrono::seconds(20));
            make_instance();
            EXPECT_FALSE(watchdog.had_to_unblock());
        }
        const auto lines = log.take_lines();

        for (const auto& file : files) {
            EXPECT_EQ(fs::status(file).type(), kind) << file;
            EXPECT_TRUE(std::ranges::any_of(lines, [&](const auto& line) {
                return line.starts_with("ERROR") && line.find("Passed over " + file.string() + " - ") != line.npos;
            })) << file;
        }
        EXPECT_TRUE(has_line_with(lines, "Settings will not be kept until this damaged file is deleted: " +
                                             settings_file().getFullPathName()));
    }
    for (const auto& file : files)
        fs::remove(file);
}

TEST_F(StressInputs, ADottedFolderIsInstalledUnderItsWholeNameBesideAPackOfTheShorterName) {
    const auto installed = packs_dir().getChildFile("Glass Pack");
    const auto installed_patch = save();
    put(installed.getChildFile("Old" + PATCH_FILE_EXTENSION), installed_patch);
    installed.getChildFile(LANE_SOURCES_FOLDER_NAME).createDirectory();
    processor.settings->setValue(PACK_DIRS, installed.getFullPathName());
    const auto download = downloads_dir().getChildFile("Glass Pack.v2");
    put(download.getChildFile("New" + PATCH_FILE_EXTENSION), good_patch);
    download.getChildFile(LANE_SOURCES_FOLDER_NAME).createDirectory();

    make_instance();
    EXPECT_TRUE(bytes_of(packs_dir().getChildFile("Glass Pack.v2/New" + PATCH_FILE_EXTENSION)) == good_patch);
    EXPECT_EQ(installed.findChildFiles(juce::File::findFiles, true).size(), 1);
    EXPECT_TRUE(bytes_of(installed.getChildFile("Old" + PATCH_FILE_EXTENSION)) == installed_patch);
    EXPECT_FALSE(download.exists());
    reload_settings(*processor.settings);
    EXPECT_EQ(processor.settings->getValue(PACK_DIRS),
              packs_dir().getChildFile("Glass Pack.v2").getFullPathName() + "\n" + installed.getFullPathName());
}

TEST_F(StressInputs, AnArchiveRefusedOnlyOnceInflatedIsNotReadAgainWhileItStaysAsItIs) {
    const auto damaged = damaged_pads_archive(good_patch);
    const auto download = downloads_dir().getChildFile("PackTarvo Pads.zip");
    const auto extraction_failed = "Could not extract Pads/last from " + download.getFullPathName();
    const auto count_lines_with = [](const std::vector<std::string>& lines, const juce::String& text) {
        return std::ranges::count_if(lines,
                                     [&](const auto& line) { return line.find(text.toStdString()) != line.npos; });
    };

    keep_plugin_loaded();
    put(download, damaged);
    log.take_lines();
    make_instance();
    EXPECT_TRUE(has_line_with(log.take_lines(), extraction_failed));

    for (int round = 0; round < 2; ++round) {
        make_instance();
        const auto lines = log.take_lines();
        EXPECT_FALSE(has_line_with(lines, extraction_failed));
        // Once for each start, which a host's scan makes too, as each start says once that it found no folder.
        const auto num_starts = count_lines_with(lines, "No new packs found in downloads folder");
        EXPECT_GT(num_starts, 0);
        EXPECT_EQ(count_lines_with(lines, "Did not read " + download.getFullPathName() + " again"), num_starts);
    }
    EXPECT_TRUE(bytes_of(download) == damaged);
    EXPECT_FALSE(packs_dir().getChildFile("Pads").exists());

    // The same bytes downloaded again are another download, which is read.
    put(download, damaged);
    make_instance();
    EXPECT_TRUE(has_line_with(log.take_lines(), extraction_failed));
}

// The rename aside would fail only once all is inflated: each start would inflate it again.
TEST_F(StressInputs, AnArchiveInAReadOnlyDownloadsFolderIsNotInflatedAndNotReadAgainWhileTheFolderStaysSo) {
    const auto damaged = damaged_pads_archive(good_patch);
    const auto download = downloads_dir().getChildFile("PackTarvo Pads.zip");
    const auto extraction_failed = "Could not extract Pads/last from " + download.getFullPathName();
    const auto read_only_line = "the downloads folder " + downloads_dir().getFullPathName() + " is read-only";

    keep_plugin_loaded();
    put(download, damaged);
    settle_downloads(); // Before the folder is read-only.
    ReadOnlyFolder read_only(downloads_dir());
    if (!read_only.is_read_only())
        GTEST_SKIP() << "a read-only folder needs root";
    log.take_lines();
    make_instance();
    auto lines = log.take_lines();
    EXPECT_TRUE(has_line_with(lines, read_only_line));
    EXPECT_FALSE(has_line_with(lines, extraction_failed));
    make_instance();
    lines = log.take_lines();
    EXPECT_TRUE(has_line_with(lines, "Did not read " + download.getFullPathName() + " again"));
    EXPECT_FALSE(has_line_with(lines, read_only_line));
    EXPECT_FALSE(has_line_with(lines, extraction_failed));

    read_only.release();
    make_instance();
    EXPECT_TRUE(has_line_with(log.take_lines(), extraction_failed));
    EXPECT_TRUE(bytes_of(download) == damaged);
}

TEST_F(StressInputs, SubPresetFiles) {
    const SubPreset preset{"filter", "Dark", {"cutoff", "comb_fb", "master_gain"}, {420.5, -0.25, -6.0}};
    SubPresetStore store(user_sub_presets_file());
    ASSERT_TRUE(store.add(preset) && store.add(preset));
    const auto good_file = bytes_of(store.file);
    load(good_patch);

    feed([&] {
        const auto input = mutate_text(good_file, random);
        put(store.file, input);
        for (const auto& stored : store.get_presets(preset.page_name))
            if (stored.is_valid())
                stored.apply(
                    preset.ids, [&](const juce::String& id) { return model.param_registry->get(id); }, undo_manager);
        play();

        const auto added = store.add(preset);
        if (added.wasOk())
            return Outcome::TAKEN;
        EXPECT_TRUE(added.getErrorMessage().startsWith("Can't read"));
        EXPECT_TRUE(bytes_of(store.file) == input);
        return Outcome::REFUSED;
    });
}

/// A test must not search or write where a damaged path happens to point.
bool names_only_folders_in(const juce::File& home, SettingsFile& settings) {
    for (const auto& value : settings.getAllProperties().getAllValues())
        for (const auto& line : juce::StringArray::fromLines(value))
            if (const auto file = file_from_path(line.trim()); file != juce::File() && !lies_below(file, home))
                return false;
    return true;
}

TEST_F(StressInputs, Settings) {
    for (const auto& key : {LANE_SRC_DIRS, USER_PATCH_DIRS, PACK_DIRS})
        processor.settings->setValue(key, "~/one\n~/two");
    for (const auto& key : {LANE_SRC_SAVE_DIR, USER_PATCH_SAVE_DIR})
        processor.settings->setValue(key, "~/one");
    processor.settings->setValue(INIT_PATCH, "~/one/Init" + PATCH_FILE_EXTENSION);
    processor.settings->setValue(SAVE_SAMPLES_IN_PATCH, false);
    put(dir.getChildFile("one/Init" + PATCH_FILE_EXTENSION), save());
    const auto good_file = bytes_of(settings_file());
    const auto next_input = [&] {
        juce::MemoryBlock input;
        do {
            input = mutate_text(good_file, random);
            put(settings_file(), input);
        } while (!names_only_folders_in(dir, *open_settings_file()));
        return input;
    };
    const auto refusal =
        "Settings will not be kept until this damaged file is deleted: " + settings_file().getFullPathName();

    // Its timer reads every input again that lies there when a second has passed.
    keep_plugin_loaded();
    const int timer_period = stress_amount(10, 100);
    int round = 0;
    feed([&] {
        const auto input = next_input();
        log.take_lines();
        const auto plugin = make_instance();
        const bool is_refused = has_line_with(log.take_lines(), refusal);
        EXPECT_TRUE(bytes_of(settings_file()) == input);

        // What only the editor reads.
        {
            ProcessorRig session;
            session.model.list_all_patches(true, false, true);
            session.model.load_init_patch();
            EXPECT_TRUE(is_finite(session.render(NOTE_SAMPLES, one_note(NOTE_SAMPLES - 1))));
        }
        EXPECT_TRUE(bytes_of(settings_file()) == input);

        // And what an instance reads again once a second. Nothing shows that it has, so it is given the time.
        if (++round % timer_period == 0) {
            const auto later_input = next_input();
            pump_for(1100);
            EXPECT_TRUE(plays_good_patch(*plugin));
            EXPECT_TRUE(bytes_of(settings_file()) == later_input);
        }

        put(settings_file(), good_file);
        pump_messages();
        return is_refused ? Outcome::REFUSED : Outcome::TAKEN;
    });
}

TEST_F(StressInputs, Favourites) {
    const auto favourite = user_patches_dir().getChildFile("Warm" + PATCH_FILE_EXTENSION);
    put(favourite, good_patch);
    const auto good_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n<VALUE name=\"FAVS\" val=\"~/" +
                           favourite.getRelativePathFrom(dir) + "&#10;~/Gone.tarvo\"/>\n</PROPERTIES>\n";
    const juce::MemoryBlock good_file(good_text.toRawUTF8(), good_text.getNumBytesAsUTF8());

    keep_plugin_loaded();
    feed([&] {
        const auto input = mutate_text(good_file, random);
        put(favourites_file(), input);
        make_instance();
        EXPECT_TRUE(bytes_of(favourites_file()) == input);

        // Only the editor lists and marks favourites.
        model.favourites.load();
        const bool is_listed = !model.list_all_patches(false, true, true).isEmpty();
        EXPECT_TRUE(bytes_of(favourites_file()) == input);

        model.favourites.add(favourite);
        EXPECT_TRUE(FavouritesList().contains(favourite));
        return is_listed ? Outcome::TAKEN : Outcome::REFUSED;
    });
}

TEST_F(StressInputs, AudioFiles) {
    std::vector<std::pair<juce::File, juce::MemoryBlock>> recordings{
        {dir.getChildFile("input.mp3"), bytes_of(source_file("tests/core/sine_440.mp3"))}};
    for (const juce::String extension : {"wav", "aiff", "flac", "ogg"}) {
        const auto file = dir.getChildFile("input." + extension);
        ASSERT_TRUE(write_audio_file(file, {make_sine(220.0, 600, 8000.0), make_random_samples(600, 1)}, 8000.0));
        recordings.emplace_back(file, bytes_of(file));
    }

    feed([&] {
        const auto [file, good_file] = pick(random, recordings);
        const auto input = mutate_bytes(good_file, random);
        put(file, input);
        const auto before = snapshot();
        if (one_in(random, 40))
            model.decompose_audio_file(file)->finish();
        else
            model.set_lane_source_from_audio_file(0, file);

        EXPECT_TRUE(bytes_of(file) == input);
        return undo_manager.canUndo() ? play() : refused_leaving(before);
    });
}

} // namespace
} // namespace zent
