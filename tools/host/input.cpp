#include "input.h"

#include "core/audio_file_import.h"
#include "core/receiver.h"
#include "core/user_message.h"
#include "decomposition/decomposition_job.h"
#include "lanes/lane_src_state_manager.h"
#include "processor/tarvo_model.h"
#include "processor/tarvo_processor.h"
#include "state/state_bytes.h"
#include "storage/locations.h"
#include "storage/settings.h"
#include "storage/tree_reader.h"
#include "toolkit/sandbox.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"
#include "vocabulary/state_ids.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace zent::host {
namespace {

// Whatever the host waits for, it sees within this time of its coming.
constexpr int POLL_MS = 10;
constexpr int MAX_POLLS = 30'000;

} // namespace

Input decompose_recording(const juce::File& recording, const juce::File& bundle) {
    set_factory_data_dir(bundle.getChildFile("Contents/Resources"));
    TarvoProcessor processor;
    auto& model = processor.get_tarvo_model();
    // Only the plug-in plays the lanes, so this instance need not make them playable: it only decomposes and stores.
    model.request_stop();
    const auto old_id = model.lane_manager->get_lane_src_desc(0).uuid;

    int shown_percent = -1;
    const auto show_progress = [&](double progress01) {
        if (const int percent = juce::roundToInt(100 * progress01); percent != shown_percent)
            write_over_error_line("Decomposing " + recording.getFileName().toStdString() + ": " +
                                  std::to_string(shown_percent = percent) + " %");
    };
    // What the plug-in would show in its editor, such as that the recording is silent, is said after the progress.
    juce::StringArray remarks;
    Receiver display;
    processor.user_message->_on_message.connect(&display, [&](const UserMessage::Msg& message) {
        if (message.text.isNotEmpty())
            remarks.add(message.text);
    });
    const auto job = model.decompose_audio_file(recording);
    while (job != nullptr && !job->has_ended()) {
        show_progress(job->get_progress());
        juce::MessageManager::getInstance()->runDispatchLoopUntil(POLL_MS);
    }
    // The job's own figure stays short of the end, which only the lanes that it made can show.
    const bool decomposed = model.lane_manager->get_lane_src_desc(0).uuid != old_id;
    if (decomposed)
        show_progress(1.0);
    end_error_line();
    for (const auto& remark : remarks)
        std::cerr << "tarvo_host: " << remark << '\n';
    if (!decomposed)
        throw std::runtime_error(recording.getFullPathName().toStdString() + " is no patch and no readable recording");
    // From here on the lanes are written, read back by the plug-in and made playable, for a second or more.
    std::cerr << "Preparing the layers ...\n";

    // The lanes go to files in the user's lane-source folder, where the plug-in finds them by their identifiers: that
    // is the plug-in's own way of storing them, and spares both sides the text that embedded samples are wrapped in.
    model.lane_manager->set_embed_samples(false);
    Input input;
    processor.getStateInformation(input.state);
    // The plug-in's editor says it too, as it does after a drop.
    if (!remarks.isEmpty()) {
        const auto state = read_tree(input.state);
        state.getChildWithName(ids::PARTS).setProperty(ids::NOTE_FOR_USER, remarks.joinIntoString(" "), nullptr);
        input.state = state_to_bytes(state, false);
    }
    for (int lane = 0; lane < NUM_LANES; ++lane)
        input.new_source_ids.add(model.lane_manager->get_lane_src_desc(lane).uuid);
    return input;
}

Input read_input(const juce::File& file, const juce::File& bundle) {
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

    input = decompose_recording(file, bundle);

    // What the instance in this program has logged must not pass for the plug-in's.
    LogFile::location().deleteFile();
    return input;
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
    if (input.new_source_ids.isEmpty())
        return;
    int polls = 0;
    for (const auto& id : input.new_source_ids) {
        while (!LogFile::location().loadFileAsString().contains("uuid=" + id + " gen=")) {
            if (++polls > MAX_POLLS)
                throw std::runtime_error("the plug-in's lanes did not get ready");
            juce::MessageManager::getInstance()->runDispatchLoopUntil(POLL_MS);
        }
    }
    std::cerr << "The layers are ready.\n";
}

} // namespace zent::host
