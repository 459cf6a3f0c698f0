/*
 * Builds the common engine parts and wires them together: the lock and the undo manager go into
 * the parameter state, that goes into the parameter registry and the state object, and the
 * registries go into the modulation parts. Each part is handed others that were built before it,
 * so reordering the members in the header can pass on an empty pointer. Loading and saving are
 * left to the state object.
 */
#include "processor/model.h"

#include "effects/fx_registry.h"
#include "modulation/mod_src_provider.h"
#include "modulation/mod_src_registry.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "modulation/modulation_updater.h"
#include "params/param_registry.h"
#include "params/parameter_layout.h"
#include "processor/plugin_processor.h"
#include "state/parameter_state.h"
#include "state/the_state.h"

namespace zent {

// The undo manager and the user message are borrowed from the processor, which must outlive the
// state. `has_open_editor` reads the count at each call, so it also notices editors that open
// later.
Model::Model(PluginProcessor& processor)
    : Logging(processor), processor(processor), undo_manager(*processor.undo_manager),
      output(PluginProcessor::chunk_size), state_lock(std::make_shared<LockWithCounter>()),
      parameter_state(std::make_shared<ParameterState>(processor, undo_manager, state_lock, create_parameter_layout())),
      param_registry(std::make_shared<ParamRegistry>(*parameter_state, &undo_manager, PluginProcessor::num_voices)),
      state(std::make_shared<TheState>(TheState::Services{
          .log = *this,
          .state_lock = state_lock,
          .parameter_state = *parameter_state,
          .undo_manager = undo_manager,
          .user_message = *processor.user_message,
          .reset_host_params = [this] { param_registry->reset_host_params_to_default(); },
          .has_open_editor = [&processor] { return processor.open_editors > 0; },
      })),
      fx_registry(std::make_shared<FxRegistry>()), mod_src_registry(std::make_shared<ModSrcRegistry>()),
      mod_src_provider(std::make_shared<ModSrcProvider>()),
      mod_registry(std::make_shared<ModulationRegistry>(state_lock, &undo_manager, param_registry, mod_src_provider)),
      mod_updater(std::make_shared<ModulationUpdater>(param_registry, mod_registry)),
      mod_strip(std::make_shared<ModStripState>(state_lock, &undo_manager, mod_src_registry, mod_registry)) {}

Model::~Model() {
    // The release pool, which other instances keep alive, may hold the registry for longer than the processor lives.
    param_registry->shut_down();
}

// Asks the same virtual as `get_state`, so a derived model that overrides it switches reading and
// writing together.
void Model::set_state(const void* data, int size) {
    state->read_state(data, size, uses_xml_state());
}

void Model::get_state(juce::MemoryBlock& destination) {
    state->write_state(destination, uses_xml_state());
}

SettingsFile& Model::get_settings() const {
    return *processor.settings;
}

} // namespace zent
