#include "processor/tarvo_model.h"

#include "lanes/lane_src_resolver.h"
#include "lanes/lane_src_state_manager.h"
#include "params/param_registry.h"
#include "processor/lane_jobs.h"
#include "processor/plugin_processor.h"
#include "state/parameter_state.h"
#include "state/the_state.h"
#include "storage/locations.h"
#include "vocabulary/settings_keys.h"

namespace zent {

TarvoModel::TarvoModel(PluginProcessor& processor)
    : Model(processor), resolver(std::make_shared<LaneSrcResolver>(*this)),
      lane_manager(std::make_shared<LaneSrcStateManager>(state_lock, resolver, &undo_manager, *this)),
      lane_jobs(std::make_unique<LaneJobs>(*lane_manager, *state_lock, stop_requested, *this)),
      master_gain_param(param_registry->get("master_gain")) {
    resolver->add_search_folder(user_lane_sources_dir(), true);
    register_parts();
    lane_manager->set_embed_samples(get_settings().getBoolValue(SAVE_SAMPLES_IN_PATCH, false));

    // Setting up is not an edit.
    parameter_state->flush();
    undo_manager.clearUndoHistory();
    state->set_dirty(false);
}

TarvoModel::~TarvoModel() {
    stop_requested = true;
    unlink_all();
}

/// The order of the parts is that of their nodes in a patch, and that in which they are loaded.
void TarvoModel::register_parts() {
    state->add_listener(param_registry.get());
    state->add_part(lane_manager.get());
}

int TarvoModel::count_lane_jobs() const {
    return lane_jobs->count_lane_jobs();
}

void TarvoModel::prepare(double sample_rate) {
    output_stage.prepare(sample_rate);
}

void TarvoModel::reset() {}

void TarvoModel::render(juce::MidiBuffer& midi, int num_samples) {
    output.clear(num_samples);
    output_stage.process(output, num_samples, master_gain_param->get_unmodulated_value());
    midi.clear();
}

} // namespace zent
