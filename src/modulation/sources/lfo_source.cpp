/*
 * Plays a wave table at the clocked rate, with one oscillator per slot of the base class. Notes
 * start oscillators, blocks move their phase, and the table's value at that phase becomes the
 * slot's level. Table edits arrive through a locked slot, which the rendering side polls. Two
 * linked switches decide whether a note restarts the phase and whether the wave repeats.
 */
#include "modulation/sources/lfo_source.h"

#include "params/dyn_params.h"
#include "params/param_registry.h"
#include "vocabulary/state_ids.h"

namespace zent {

namespace {
juce::ValueTree with_lfo_table(juce::ValueTree tree) {
    // An existing wave is kept, so only a tree without one gets the default.
    if (!tree.hasProperty(ids::LFO_TABLE))
        tree.setProperty(ids::LFO_TABLE, lfo_table_to_var(make_default_lfo_table()), nullptr);
    return tree;
}
} // namespace

// The default table is put into the tree while `tree_signals` is built, which must precede
// `read_table()`; the order of the members ensures it.
ModSrcLFO::ModSrcLFO(juce::ValueTree tree, const juce::String& uuid, const ModSynth& synth)
    : ClockedModSrc(tree, uuid, synth), bipolar(get_source_param(synth, tree, "bipolar")),
      retrigger(get_source_param(synth, tree, "retrigger")), cycle(get_source_param(synth, tree, "cycle")),
      oscillators(num_slots()), tree_signals(with_lfo_table(tree)), table(read_table()),
      undo_manager(synth.get_params().get_undo_manager()) {
    table_slot.init(table);
    oscillator(shared_slot).running = true;
    exclude_one_shot_pick_up(*retrigger);

    // The switch just changed wins and the other gives way: turning "retrigger" off while "cycle"
    // is off turns "cycle" on.
    retrigger->value->_on_value01_changed.connect(this, [this](float) { exclude_one_shot_pick_up(*cycle); });
    cycle->value->_on_value01_changed.connect(this, [this](float) { exclude_one_shot_pick_up(*retrigger); });
    tree_signals._on_same_type_property_changed.connect(this,
                                                        [this](juce::ValueTree&, const juce::Identifier& property) {
                                                            if (property == ids::LFO_TABLE)
                                                                table_slot.set(read_table());
                                                        });
}

void ModSrcLFO::retire() {
    ClockedModSrc::retire();
    unlink_all();
}

std::shared_ptr<const LfoTable> ModSrcLFO::read_table() const {
    return make_playable_lfo_table(tree_signals._tree[ids::LFO_TABLE]).table;
}

void ModSrcLFO::exclude_one_shot_pick_up(PluginParam& giving_way) {
    // Undo and redo restore both switches, and pass through this combination on the way.
    if (undo_manager != nullptr && undo_manager->isPerformingUndoRedo())
        return;
    if (!is_switched_on(*retrigger) && !is_switched_on(*cycle))
        giving_way.set_choice_index(1);
}

// Advancing by a single sample stores a level for the new note at once, instead of leaving the
// slot's previous one. With a shared slot, a retriggering note restarts the phase for all voices.
void ModSrcLFO::on_note_on(ModVoice& voice) {
    const int slot = slot_of(voice.index);
    if (is_switched_on(*retrigger))
        oscillator(slot).phase = 0.0;
    oscillator(slot).running = true;
    table = table_slot.poll();
    advance(slot, 1);
}

// The shared oscillator keeps running, because it does not belong to the voice that ended.
void ModSrcLFO::on_voice_reset(ModVoice& voice) {
    if (is_per_voice())
        oscillator(voice.index).running = false;
}

void ModSrcLFO::process_block(int num_samples) {
    table = table_slot.poll();

    // While it is out of use, the shared oscillator stands ready to run from the moment it is switched to.
    if (is_per_voice())
        oscillator(shared_slot).running = true;
    ClockedModSrc::process_block(num_samples);
}

// A stopped slot still refreshes its level, so a new table or polarity shows. When cycling, phase
// 0.9 plus 2.3 cycles gives 3.2 and wraps to 0.2; a one-shot stays at 1.0 until a note starts it
// again.
void ModSrcLFO::advance(int slot, int num_samples) {
    auto& lfo = oscillator(slot);
    if (lfo.running)
        lfo.phase += cycles_in(slot, num_samples);
    if (lfo.phase >= 1.0) {
        if (is_switched_on(*cycle))
            lfo.phase = wrap(lfo.phase);
        else
            lfo = {.phase = 1.0, .running = false};
    }

    const float wave = table->processSample(static_cast<float>(lfo.phase));
    // Unipolar output moves -1..1 to 0..1, so a wave value of 0 becomes 0.5.
    levels.set(slot, is_bipolar() ? wave : (wave + 1.0f) * 0.5f);
}

juce::ValueTree make_lfo_tree() {
    return with_lfo_table(make_node_with_dyn_params(ids::LFO));
}

} // namespace zent
