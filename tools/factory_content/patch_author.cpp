/*
 * Turns a tone into a saved patch by driving a whole instrument without its interface. The
 * constructor fills the lanes with the decomposed tone; the setters, sources, effects and
 * modulations then edit that same model, and saving comes last. The trees that the methods return
 * are handles to nodes inside the model, so a source must be added before it can be shaped or used
 * in a modulation. Unknown names throw instead of being skipped, so a misspelt setting stops the
 * patch before it is written.
 */
#include "patch_author.h"

#include "decomposition/tarvo_nmf.h"
#include "effects/fx_strip_state.h"
#include "lanes/lane_src_state_manager.h"
#include "modulation/linear_curve_data.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "params/dyn_params.h"
#include "params/lane_params.h"
#include "params/param_registry.h"
#include "state/parameter_state.h"
#include "vocabulary/product.h"
#include "vocabulary/state_ids.h"

#include <juce_cryptography/juce_cryptography.h>

#include <map>
#include <stdexcept>

namespace zent::factory {
namespace {

// Hashes the raw floats, left before right, so equal samples give equal ids. An empty channel adds
// no bytes.
juce::String hash_of(const StereoSamples& samples) {
    juce::MemoryBlock bytes;
    for (const auto* channel : {&samples.left, &samples.right})
        bytes.append(channel->data(), sizeof(float) * static_cast<std::size_t>(channel->size()));
    return juce::MD5(bytes).toHexString();
}

/// Replaces the random object ids by ones that follow from `seed`, so that a second run writes the same file.
/// Modulations stand after the nodes that they name.
void derive_object_ids(juce::ValueTree node, const juce::String& seed, std::map<juce::String, juce::String>& new_ids) {
    // The number of ids found so far makes each new one differ: the first hashes the seed with 0
    // behind it, the second with 1. An id met again keeps its first replacement.
    if (node.hasProperty(ids::OBJECT_ID))
        new_ids.emplace(node[ids::OBJECT_ID], juce::MD5((seed + juce::String(new_ids.size())).toUTF8()).toHexString());
    // References are looked up in the same pass as the ids, which works only because the named
    // node was visited earlier. An id that is not in the map stays as it is.
    for (const auto& property : {ids::OBJECT_ID, ids::MOD_SRC_UUID, ids::MOD_DEST_UUID})
        if (const auto found = new_ids.find(node[property]); found != new_ids.end())
            node.setProperty(property, found->second, nullptr);
    for (const auto& child : node)
        derive_object_ids(child, seed, new_ids);
}

} // namespace

PatchAuthor::PatchAuthor(const Tone& tone) {
    TarvoNMF nmf(model.instance);
    if (!nmf.decompose(synthesise(tone), {}))
        throw std::runtime_error("the decomposition failed");

    model.lane_manager->set_embed_samples(true);
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        auto& source = *nmf.results[lane];
        // The id follows from the samples and the date is emptied, so neither makes a second run's
        // file differ.
        source.desc.uuid = hash_of(source.samples);
        source.desc.origin_pitch = tone.pitch_hz;
        source.desc.creation_date.clear();
        model.lane_manager->set_lane_source(lane, source, {});
    }
}

// An invalid owner, written {} by the callers here, means the host parameters.
PluginParam& PatchAuthor::find_param(const juce::ValueTree& owner, const juce::String& id) const {
    if (const auto param = model.param_registry->get_for_owner(owner, id))
        return *param;
    throw std::runtime_error("there is no parameter " + id.toStdString());
}

void PatchAuthor::set_values(const juce::ValueTree& owner, Values values) {
    for (const auto& [id, value] : values)
        find_param(owner, id).set_value(static_cast<float>(value));
}

void PatchAuthor::set(Values host_params) {
    set_values({}, host_params);
}

void PatchAuthor::set_all_lanes(Values lane_settings) {
    for (const auto& [setting, value] : lane_settings)
        find_param({}, linked_param_id(setting)).set_value(static_cast<float>(value));
}

void PatchAuthor::set_each_lane(const char* setting, const std::array<double, 6>& values) {
    // The lanes take their own values once the link is off; the first value goes to lane 0, the
    // last to lane 5.
    find_param({}, link_switch_id(setting)).set_value(0.0f);
    for (int lane = 0; const double value : values)
        find_param({}, lane_param_id(lane++, setting)).set_value(static_cast<float>(value));
}

juce::ValueTree PatchAuthor::set_main_envelope(Values values) {
    const auto envelope = model.mod_strip->get_tree().getChildWithName(ids::MAIN_ADSR);
    set_values(envelope, values);
    return envelope;
}

juce::ValueTree PatchAuthor::add_source(const char* type, Values values) {
    const auto source = model.mod_strip->add_mod_src(type);
    if (!source.isValid())
        throw std::runtime_error(std::string("there is no source ") + type);
    set_values(source, values);
    return source;
}

void PatchAuthor::set_curve(const juce::ValueTree& source, std::initializer_list<std::pair<float, float>> points) {
    LinearCurveData curve;
    for (const auto& [x, y] : points) {
        curve.xs.add(x);
        curve.ys.add(y);
    }
    // The parameter is const, but a copied tree still refers to the same node, so the curve lands
    // in the source itself.
    juce::ValueTree(source).setProperty(ids::LINEAR_CURVE, curve.to_var(), nullptr);
}

void PatchAuthor::add_effect(const char* type, Values values) {
    // Read before adding, the slot count is the index that the new effect gets: with one effect in
    // the strip, the next is at 1.
    const int position = model.fx_strip->get_num_slots();
    model.fx_strip->add_fx(type);
    set_values(model.fx_strip->get_fx_tree(position), values);
}

void PatchAuthor::modulate(const juce::ValueTree& source, const char* destination, double depth,
                           const juce::ValueTree& owner) {
    // A host parameter is keyed by its plain id, but one that belongs to a source or envelope by
    // its object id, as several owners can each have an "A".
    const auto key = owner.isValid() ? find_dyn_param_object_id(owner, destination) : juce::String(destination);
    if (!model.param_registry->contains(key))
        throw std::runtime_error(std::string("there is no destination ") + destination);
    model.mod_registry->add_modulation(source[ids::OBJECT_ID], key, static_cast<float>(depth));
}

// The depth is the distance between the two values within the range: from 0.75 of it to 0.25 gives
// -0.5. The start is read now, so set the parameter before calling this.
void PatchAuthor::modulate_to(const juce::ValueTree& source, const char* destination, double value) {
    const auto& param = find_param({}, destination);
    modulate(source, destination, param.value->to01(static_cast<float>(value)) - param.get_value01());
}

void PatchAuthor::save(const juce::File& file) {
    const auto state = model.parameter_state->snapshot();
    std::map<juce::String, juce::String> new_ids;
    // The seed is the file's name without its folder, so writing to another root gives the same
    // ids. The edits reach the snapshot through the shared nodes, and it must go back into the
    // model because that is what gets saved.
    derive_object_ids(state, file.getFileName(), new_ids);
    model.state->apply_state(state, "derive the object ids");

    if (!model.save_patch(file))
        throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
}

} // namespace zent::factory
