/*
 * Builds the instrument's objects, wires them together and loads the startup patch, after which
 * the methods mostly forward. Loads reach the parts and listeners registered with the state, and
 * finished lanes reach the synth through a signal from lane_jobs. For audio, prepare passes on the
 * sample rate, and render runs the synth and then the output stage over one shared buffer.
 */
#include "processor/tarvo_model.h"

#include "decomposition/audio_intake.h"
#include "effects/fx_strip_state.h"
#include "effects/rack_entries.h"
#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state_manager.h"
#include "lanes/playable_lane.h"
#include "modulation/mod_src_provider.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "params/param_registry.h"
#include "patches/content_folders.h"
#include "patches/patch_display_cache.h"
#include "patches/write_leftovers.h"
#include "processor/lane_jobs.h"
#include "processor/plugin_processor.h"
#include "processor/voice_reset_on_load.h"
#include "state/parameter_state.h"
#include "state/the_state.h"
#include "storage/locations.h"
#include "synth/tarvo_synth.h"
#include "vocabulary/product.h"
#include "vocabulary/settings_keys.h"

namespace zent {

// An initialiser can use only members declared before its own: lane_jobs needs lane_manager and
// stop_requested, synth needs fx_strip, and voice_reset_on_load needs synth. Moving a declaration
// in the header can break this.
TarvoModel::TarvoModel(PluginProcessor& processor)
    : Model(processor), resolver(std::make_shared<LaneSrcResolver>(*this)),
      content_folders(std::make_unique<ContentFolders>(get_settings(), *resolver, *this)),
      patch_display_cache(std::make_unique<PatchDisplayCache>(*this, resolver)),
      lane_manager(std::make_shared<LaneSrcStateManager>(state_lock, resolver, &undo_manager, *this)),
      lane_jobs(std::make_unique<LaneJobs>(*lane_manager, *state_lock, stop_requested, *this)),
      fx_strip(std::make_shared<FxStripState>(state_lock, &undo_manager, fx_registry, mod_registry, param_registry)),
      synth(std::make_shared<TarvoSynth>(mod_src_provider, param_registry, processor.playhead, fx_strip, fx_registry)),
      voice_reset_on_load(std::make_unique<VoiceResetOnLoad>(*synth)),
      audio_intake(std::make_unique<AudioIntake>(*lane_manager, undo_manager, *this,
                                                 [user_message = processor.user_message](const juce::String& text) {
                                                     user_message->post_error_for_display(text);
                                                 })),
      master_gain_param(param_registry->get("master_gain")) {
    update_lane_src_dirs();
    remove_write_leftovers(*content_folders, *this);
    // Parts, listeners and the lane signal are in place before the startup patch is loaded below,
    // so that they take part in that load like in any later one.
    register_parts();
    connect_synth();
    mod_strip->run_sanitizers();
    mod_registry->run_sanitizers();
    lane_manager->set_embed_samples(get_settings().getBoolValue(SAVE_SAMPLES_IN_PATCH, false));
    ui_state.chooser_folder.set(get_user_patch_save_dir());

    take_downloads();
    load_patch(startup_patch_file(), false);

    // Setting up is not an edit.
    parameter_state->flush();
    // Both resets follow the flush, so that nothing it passes on is left behind as an undo step or
    // an unsaved change.
    undo_manager.clearUndoHistory();
    state->set_dirty(false);
}

TarvoModel::~TarvoModel() {
    // Raised before anything is torn down: lane_jobs was given this flag by reference, and the
    // members are destroyed only after this body has run.
    stop_requested = true;
    mod_src_provider->shut_down();
    unlink_all();
}

/// The order of the parts is that of their nodes in a patch, and that in which they are loaded.
void TarvoModel::register_parts() {
    register_effects(*fx_registry);
    register_mod_src_types(*mod_src_registry);
    mod_strip->add_sanitizer(std::make_shared<MainAdsrSanitizer>());

    state->add_listener(param_registry.get());
    state->add_part(fx_strip.get());
    state->add_part(mod_strip.get());
    state->add_part(lane_manager.get());
    state->add_part(mod_registry.get());
}

void TarvoModel::connect_synth() {
    state->add_listener(voice_reset_on_load.get());
    mod_strip->feed(*mod_src_provider, *synth);
    // The synth gets the two channels of a lane each time the signal reports it ready, so a
    // rebuilt lane replaces its samples without a call from the model.
    lane_jobs->_on_lane_ready.connect(this, [this](int lane, const PlayableLane& playable) {
        synth->set_lane_samples(lane, playable.left, playable.right);
    });
}

std::shared_ptr<DecompositionJob> TarvoModel::run_decomposer(const juce::String& path) {
    // A relative path is turned away here, because juce::File expects an absolute one.
    return juce::File::isAbsolutePath(path) ? decompose_audio_file(juce::File(path)) : nullptr;
}

std::shared_ptr<DecompositionJob> TarvoModel::decompose_audio_file(const juce::File& file) {
    return audio_intake->decompose(file);
}

void TarvoModel::set_lane_source_from_audio_file(int lane, const juce::File& file) {
    audio_intake->import_into_lane(lane, file);
}

int TarvoModel::count_lane_jobs() const {
    return lane_jobs->count_lane_jobs();
}

void TarvoModel::prepare(double sample_rate) {
    synth->set_sample_rate(sample_rate);
    output_stage.prepare(sample_rate);
}

void TarvoModel::reset() {
    synth->reset();
}

void TarvoModel::render(juce::MidiBuffer& midi, int num_samples) {
    // The synth writes the buffer that the output stage then processes in place, so the order is
    // fixed. The master gain is read once per block, without modulation. The MIDI buffer is
    // cleared last, when the synth has read it, so that the caller gets no events back.
    synth->render(output, midi, num_samples);
    output_stage.process(output, num_samples, master_gain_param->get_unmodulated_value());
    midi.clear();
}

} // namespace zent
