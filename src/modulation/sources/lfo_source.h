#pragma once

#include <vector>

#include "core/locked_shared_ptr.h"
#include "core/value_tree_signals.h"
#include "modulation/lfo_shapes.h"
#include "modulation/sources/clocked_source.h"

namespace zent {

/// A low-frequency oscillator that plays the wave in its tree's "LFO_TABLE", round and round or once per note.
class ModSrcLFO final : public ClockedModSrc, private Receiver {
public:
    ModSrcLFO(juce::ValueTree tree, const juce::String& uuid, const ModSynth& synth);
    ~ModSrcLFO() override { unlink_all(); }

    void retire() override;
    void on_note_on(ModVoice& voice) override;
    void on_voice_reset(ModVoice& voice) override;
    void process_block(int num_samples) override;
    bool is_bipolar() const override { return is_switched_on(*bipolar); }

private:
    /// A stopped oscillator keeps its phase, for the next note to pick up.
    struct TableLFO {
        double phase = 0.0;
        bool running = false;
    };

    void advance(int slot, int num_samples) override;
    TableLFO& oscillator(int slot) { return oscillators[static_cast<size_t>(slot)]; }
    std::shared_ptr<const LfoTable> read_table() const;

    /// A one-shot that picked up its phase would play for the first note only. So while both are chosen, `giving_way`
    /// is switched back.
    void exclude_one_shot_pick_up(PluginParam& giving_way);

    ParamPtr bipolar, retrigger, cycle;
    std::vector<TableLFO> oscillators;
    ValueTreeSignals tree_signals;
    LockedSharedPtr<const LfoTable> table_slot;
    std::shared_ptr<const LfoTable> table; ///< The audio thread's, adopted once per block.
    const juce::UndoManager* undo_manager;
};

juce::ValueTree make_lfo_tree();

} // namespace zent
