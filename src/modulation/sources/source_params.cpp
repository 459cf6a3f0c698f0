/*
 * Finds a source's parameter among the synth's dynamic ones, by tree and name.
 */
#include "modulation/sources/source_params.h"

#include "params/param_registry.h"

namespace zent {

ParamPtr get_source_param(const ModSynth& synth, const juce::ValueTree& tree, const juce::String& name) {
    return synth.get_params().get_dyn_param(tree, name);
}

} // namespace zent
