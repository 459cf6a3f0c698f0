#include "processor/tarvo_model.h"

#include "params/param_registry.h"
#include "processor/plugin_processor.h"
#include "state/parameter_state.h"
#include "state/the_state.h"

namespace zent {

TarvoModel::TarvoModel(PluginProcessor& processor)
    : Model(processor), master_gain_param(param_registry->get("master_gain")) {
    register_parts();

    // Setting up is not an edit.
    parameter_state->flush();
    undo_manager.clearUndoHistory();
    state->set_dirty(false);
}

TarvoModel::~TarvoModel() {
    unlink_all();
}

/// The order of the parts is that of their nodes in a patch, and that in which they are loaded.
void TarvoModel::register_parts() {
    state->add_listener(param_registry.get());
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
