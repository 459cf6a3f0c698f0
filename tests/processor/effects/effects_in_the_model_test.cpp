/*
 * Holds a note in a whole processor and judges the effect rack by how loud the output is. The one
 * chorus in the rack turns the sound down by 80 dB, so the note is heard only when the rack is
 * bypassed or a modulation raises that level. The modulation tests also go through undo and the
 * master gain, and the last one fills a delay that never dies away by itself.
 */
#include "core/tree_helpers.h"
#include "effects/fx_strip_state.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "params/dyn_params.h"
#include "support/lanes/lane_sources.h"
#include "support/messages.h"
#include "support/processor/processor_rig.h"
#include "synth/tarvo_synth.h"

#include "lanes/lane_src_state_manager.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

/// A held note that runs through one dry chorus at its lowest level, -80 dB.
struct ModelEffects : testing::Test, ProcessorRig {
    ModelEffects() {
        // Removing slot 0 moves the others down, so this empties the rack whatever it starts with.
        while (strip.get_num_slots() > 0)
            strip.remove_fx_at(0);
        strip.add_fx("CHORUS");
        set(param_key("fx_dry_wet"), 0.0f);
        set(param_key("fx_gain_db"), -80.0f);

        model.lane_manager->set_embed_samples(true);
        model.lane_manager->set_lane_source(0, make_stereo_lane_src(), "noise");
        // The note may start only once the lane's samples are ready.
        EXPECT_TRUE(pump_until([&] { return model.count_lane_jobs() == 0; }));
        pump_messages();
        render(4096);
        render(24000, juce::MidiBuffer(juce::MidiMessage::noteOn(1, 69, 1.0f)));
    }

    // Looks at slot 0 anew on every call, so after a change of effect it gives the new one's key.
    juce::String param_key(const char* name) const { return find_dyn_param_object_id(strip.get_fx_tree(0), name); }

    bool is_loud(const juce::MidiBuffer& midi = {}) {
        // The first 4800 samples are not measured, which gives a change time to take hold. The
        // limit, 0.001, is -60 dB.
        render(4800, midi);
        return render(4800).getMagnitude(0, 4800) > 1e-3f;
    }

    FxStripState& strip = *model.fx_strip;
};

TEST_F(ModelEffects, TheRackSwitchBypassesTheEffects) {
    EXPECT_EQ(snapshot().getChildWithName(ids::PARTS).getChild(0).getType(), ids::FX_RACK);
    EXPECT_FALSE(is_loud());
    set("fx_rack_on", 0.0f);
    EXPECT_TRUE(is_loud());
}

TEST_F(ModelEffects, AModulationMovesAnEffectAndComesBackWithIt) {
    const auto source = get_object_id(model.mod_strip->add_mod_src("PB WHEEL"));
    const auto level = param_key("fx_gain_db");
    model.mod_registry->add_modulation(source, level, 0.75f);

    strip.remove_fx_at(0);
    EXPECT_FALSE(model.mod_registry->has_modulation(source, level));
    // A single undo brings back the effect and its modulation, under the same key as before.
    undo_manager.undo();
    EXPECT_TRUE(model.mod_registry->has_modulation(source, level));

    EXPECT_FALSE(is_loud());
    EXPECT_TRUE(is_loud(juce::MidiBuffer(juce::MidiMessage::pitchWheel(1, 16383))));
}

TEST_F(ModelEffects, TheMasterGainIgnoresModulation) {
    set("fx_rack_on", 0.0f);
    const auto source = get_object_id(model.mod_strip->add_mod_src("PB WHEEL"));
    const auto level = [&] {
        render(4800);
        return render(24000).getRMSLevel(0, 0, 24000);
    };
    render(4800, juce::MidiBuffer(juce::MidiMessage::pitchWheel(1, 16383)));
    const float unmodulated = level();

    model.mod_registry->add_modulation(source, "master_gain", -1.0f);
    // The parameter does fall to -80 dB, a gain of 1/10,000, but the sound keeps more than a tenth
    // of its level.
    EXPECT_GT(level(), 0.1f * unmodulated) << unmodulated;
    EXPECT_EQ(model.param_registry->get("master_gain")->get_value(), -80.0f);
}

TEST_F(ModelEffects, ThePanicEndsTheEchoes) {
    strip.remove_fx_at(0);
    strip.add_fx("DELAY");
    set(param_key("fb"), 1.0f);
    set(param_key("delay_time"), 50.0f);
    // At 48 kHz a delay of 50 ms is 2400 samples, so the loop fills four times over.
    render(9600);
    // This ends the voices only: at full feedback the echoes go on until reset_all clears them
    // too.
    model.synth->request_voice_resets();
    EXPECT_TRUE(is_loud());
    model.synth->reset_all();
    EXPECT_LT(render(2000).getMagnitude(0, 2000), 1e-6f);
}

} // namespace
} // namespace zent
