#include "input.h"

#include "core/audio_file_import.h"
#include "core/log.h"
#include "decomposition/decomposition_job.h"
#include "lanes/lane_src_state.h"
#include "state/state_bytes.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "storage/whole_file.h"
#include "toolkit/sandbox.h"
#include "vocabulary/lane_ids.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"
#include "vocabulary/state_ids.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zent::host {
namespace {

// Whatever the host waits for, it sees within this time of its coming.
constexpr int POLL_MS = 10;
constexpr int MAX_POLLS = 30'000;

/// Each lane's source into the user's lane-source folder, where the plug-in finds it by its identifier, under the name
/// of the recording as the plug-in itself would store it. Tells for each source whether its file was written. Most of a
/// write is the system's taking the bytes into its cache, so each file is written on a thread of its own; the bytes are
/// made here, one file after another, since the allocator of each writing thread would keep their memory afterwards.
std::vector<bool> write_lane_files(const LaneSources& sources) {
    const auto folder = user_lane_sources_dir();
    folder.createDirectory();
    std::vector<char> written(static_cast<size_t>(sources.size()), false);
    {
        std::vector<std::jthread> writers;
        for (int lane = 0; lane < sources.size(); ++lane) {
            const auto& source = *sources.getReference(lane);
            auto bytes = std::make_shared<juce::MemoryOutputStream>();
            LaneSrc::write_to_stream(*bytes, source, ids::LANE_SRC_FORMAT);
            writers.emplace_back([bytes, file = source.desc.get_file_in_dir(folder), &is_written = written[lane]] {
                is_written = write_whole_file(file, bytes->getData(), bytes->getDataSize()).wasOk();
            });
        }
    }
    return {written.begin(), written.end()};
}

} // namespace

Input decompose_recording(const juce::File& recording, const juce::File& bundle,
                          const std::function<void()>& while_decomposing) {
    // Started before anything else, so that all the rest is made while it runs. No plug-in instance decomposes: the
    // job gives the lanes, which the host writes to files and names in the start patch, as a drop would set them.
    auto outcome = DecompositionJob::Outcome::FAILED;
    LaneSources sources;
    juce::String remark;
    DecompositionJob job(LogFile::NO_INSTANCE, recording,
                         [&](DecompositionJob::Outcome ended, const LaneSources& results, const juce::String& told) {
                             outcome = ended;
                             sources = results;
                             remark = told;
                         });
    // The log holds only what the decomposition says from here on, under no instance, and then the plug-in's own.
    LogFile::location().deleteFile();
    set_factory_data_dir(bundle.getChildFile("Contents/Resources"));
    // Named before `while_decomposing`, which points this program at the plug-in's own factory content.
    const auto start_patch = startup_patch_file();
    auto state = read_tree_file(start_patch);
    if (while_decomposing)
        while_decomposing();

    int shown_percent = -1;
    const auto show_progress = [&](double progress01) {
        if (const int percent = juce::roundToInt(100 * progress01); percent != shown_percent)
            write_over_error_line("Decomposing " + recording.getFileName().toStdString() + ": " +
                                  std::to_string(shown_percent = percent) + " %");
    };
    while (!job.has_ended()) {
        show_progress(job.get_progress());
        juce::MessageManager::getInstance()->runDispatchLoopUntil(POLL_MS);
    }
    // The job's own figure stays short of the end, which only the lanes that it made can show.
    const bool decomposed = outcome == DecompositionJob::Outcome::DONE;
    if (decomposed)
        show_progress(1.0);
    end_error_line();
    // What the plug-in would show in its editor, such as that the recording is silent, is said after the progress.
    if (remark.isNotEmpty())
        std::cerr << "tarvo_host: " << remark << '\n';
    if (!decomposed)
        throw std::runtime_error(recording.getFullPathName().toStdString() + " is no patch and no readable recording");
    // From here on the lanes are written, read back by the plug-in and made playable, for a second or more.
    std::cerr << "Preparing the layers ...\n";

    auto lanes = state.getChildWithName(ids::PARTS).getChildWithName(ids::TARVO_LANE_SOURCE_STATE);
    if (!lanes.isValid())
        throw std::runtime_error("the start patch " + start_patch.getFullPathName().toStdString() + " holds no layers");
    const auto in_files = write_lane_files(sources);
    Input input;
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const auto name = lane_property(ids::TARVO_LANE_SOURCES, lane);
        if (lane >= sources.size()) {
            input.new_source_ids.add(record_from_var<LaneSrc>(lanes[name]).desc.uuid);
        } else {
            // As a drop sets a lane: its source by identifier, the source's own activation as its envelope, and no
            // colour of the user's. A source whose file could not be written goes with its samples, as the plug-in
            // itself keeps them then.
            const auto& source = *sources.getReference(lane);
            lanes.setProperty(name, record_to_var(in_files[lane] ? *make_lane_src_with_desc(source) : source), nullptr);
            lanes.setProperty(lane_property(ids::TARVO_LANE_ENVS, lane), record_to_var(source.org_act), nullptr);
            lanes.setProperty(lane_property(ids::TARVO_OVERRIDE_CLRS, lane), record_to_var(OverrideClr()), nullptr);
            input.new_source_ids.add(source.desc.uuid);
        }
    }
    // The samples are in the files now, or in the state; the plug-in reads them there.
    sources.clear();
    // As the state of an instance that loaded the start patch and then took the drop: from that file, and changed.
    auto parts = state.getChildWithName(ids::PARTS);
    parts.setProperty(ids::PATCH_FILENAME, start_patch.getFullPathName(), nullptr);
    parts.setProperty(ids::DIRTY, true, nullptr);
    // The plug-in's editor says it too, as it does after a drop.
    if (remark.isNotEmpty())
        parts.setProperty(ids::NOTE_FOR_USER, remark, nullptr);
    input.state = state_to_bytes(state, false);
    return input;
}

Input read_input(const juce::File& file, const juce::File& bundle, const std::function<void()>& while_decomposing) {
    const auto path = file.getFullPathName().toStdString();
    if (file.getSize() == 0)
        throw std::runtime_error(path + " is empty");
    Input input;
    if (read_tree_file(file).getChildWithName(ids::PARTS).isValid() && file.loadFileAsData(input.state))
        return input;
    if (!is_readable_audio_file(file))
        throw std::runtime_error(path + " is no patch, and no recording in a format that is read (" +
                                 readable_audio_formats().joinIntoString(", ").toStdString() + ")");
    if (count_audio_file_samples(file) <= 0)
        throw std::runtime_error(path + " is a recording without sound: its header announces no samples");

    return decompose_recording(file, bundle, while_decomposing);
}

juce::File kept_patches_dir() {
    return user_data_dir().getSiblingFile(PRODUCT_NAME + " host patches");
}

void set_plugin_settings(bool use_open_gl, const juce::File& patches, const juce::File& bundle) {
    // The plug-in's factory content, which outside a bundle is only the one installed for all users.
    set_factory_data_dir({});
    if (!factory_data_dir().isDirectory())
        set_factory_data_dir(bundle.getChildFile("Contents/Resources"));
    patches.createDirectory();
    const auto settings = open_settings_file();
    settings->setValue(DISABLE_OPEN_GL, !use_open_gl);
    settings->setValue(SAVE_SAMPLES_IN_PATCH, true);
    // As the plug-in stores the locations that a user chooses, with the factory content first.
    settings->setValue(USER_PATCH_DIRS, factory_patches_dir().getFullPathName() + "\n" + patches.getFullPathName());
    settings->setValue(USER_PATCH_SAVE_DIR, patches.getFullPathName());
}

void wait_for_lanes(const Input& input) {
    auto awaited = input.new_source_ids;
    juce::int64 read_up_to = 0;
    juce::String unfinished_line;
    for (int polls = 0; !awaited.isEmpty(); ++polls) {
        if (polls > MAX_POLLS)
            throw std::runtime_error("the plug-in's lanes did not get ready");
        // Only what the log has gained since the last look, with the line that was still being written then.
        const auto log = LogFile::location();
        if (log.getSize() < read_up_to) {
            read_up_to = 0;
            unfinished_line.clear();
        }
        if (juce::FileInputStream stream(log); stream.openedOk() && stream.setPosition(read_up_to)) {
            const auto added = unfinished_line + stream.readEntireStreamAsString();
            read_up_to = stream.getPosition();
            for (int i = awaited.size(); --i >= 0;)
                if (added.contains("uuid=" + awaited[i] + " gen="))
                    awaited.remove(i);
            unfinished_line = added.fromLastOccurrenceOf("\n", false, false);
        }
        if (!awaited.isEmpty())
            juce::MessageManager::getInstance()->runDispatchLoopUntil(POLL_MS);
    }
    if (!input.new_source_ids.isEmpty())
        std::cerr << "The layers are ready.\n";
}

} // namespace zent::host
