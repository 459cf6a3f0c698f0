/*
 * Subscribes to the registry's two signals and answers both alike: the destination gets a computer
 * built afresh from its current modulations.
 */
#include "modulation/modulation_updater.h"

#include "modulation/modulation_registry.h"
#include "params/param_registry.h"

namespace zent {

ModulationUpdater::ModulationUpdater(std::shared_ptr<ParamRegistry> params,
                                     std::shared_ptr<ModulationRegistry> modulations)
    : param_registry(std::move(params)), modulation_registry(std::move(modulations)) {
    // Both signals come after the lookups have changed, so the rebuilt computer already reflects
    // the modulation that came or went.
    modulation_registry->_on_modulation_added.connect(this, &ModulationUpdater::on_modulation_changed);
    modulation_registry->_on_modulation_removed.connect(this, &ModulationUpdater::on_modulation_changed);
}

void ModulationUpdater::on_modulation_changed(const juce::String&, const juce::String& dest_uuid) {
    if (const auto destination = param_registry->get(dest_uuid))
        destination->offsets.set_computer(modulation_registry->create_offset_computer(dest_uuid));
}

} // namespace zent
