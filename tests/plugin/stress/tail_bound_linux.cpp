#include "tail_bound.h"

#include "effects/clouds/settings.h"
#include "effects/fx.h"
#include "effects/fx_strip_state.h"
#include "modulation/mod_strip_state.h"
#include "modulation/modulation_registry.h"
#include "params/dyn_params.h"
#include "params/param_registry.h"
#include "processor/tarvo_model.h"
#include "vocabulary/state_ids.h"

#include <cmath>
#include <limits>

namespace zent {
namespace {

constexpr double ENDLESS = std::numeric_limits<double>::infinity();

/// From the loudest sound a loop may hold, 100 times full scale, to where the rack flushes an effect's output.
const double HEADROOM_NEPERS = std::log(100.0 / 1e-7);

/// A loop that keeps `gain` of its sound on every pass of `period_s`.
double loop_tail_s(double period_s, double gain) {
    return gain < 1.0 ? period_s * (1.0 + HEADROOM_NEPERS / -std::log(gain)) : ENDLESS;
}

/// JUCE's reverb keeps 0.7 to 0.98 of its sound, by its size, in combs of up to 37 ms at 48 kHz.
constexpr double REVERB_LOOP_S = 0.04;

/// What was measured with room to spare: the chorus at full feedback and depth ends in 1.5 s, the phaser at full
/// feedback in 5 s.
constexpr double CHORUS_TAIL_S = 10.0;
constexpr double PHASER_TAIL_S = 20.0;

/// The shimmer ends in 14 s at no size, and in 21, 48 and 84 s at 0.5, 0.8 and 0.9 of its size. Its limiter bounds a
/// loop that sustains itself at full size.
constexpr double SHIMMER_TAIL_S = 10.0;
constexpr double SHIMMER_TAIL_BY_SIZE_S = 20.0;
constexpr float MAX_ENDING_SHIMMER_SIZE = 0.9f;

/// The clouds' lines fall by 60 dB in their decay time, and the stages around them stretch that: at full size the
/// decay time is 60 s and the whole ends in 410 s; at half size they are 1.9 s and 17 s.
constexpr double CLOUDS_TAIL_S = 30.0;
constexpr double CLOUDS_TAIL_PER_DECAY = 10.0;

/// The sum of one destination's modulation depths, each of whose sources goes from -1 to 1.
float modulation_reach01(const TarvoModel& model, const juce::String& key) {
    float reach = 0.0f;
    for (const auto& node : model.mod_registry->get_tree())
        if (node[ids::MOD_DEST_UUID].toString() == key)
            if (const auto modulation = model.mod_registry->get_modulation(node[ids::MOD_SRC_UUID], key))
                reach += std::abs(modulation->depth->get_value());
    return reach;
}

/// A setting in real units, as high as its modulations take it.
float highest(const TarvoModel& model, const juce::ValueTree& owner, const juce::String& name) {
    const auto param = model.param_registry->get_dyn_param(owner, name);
    const float reach01 = modulation_reach01(model, find_dyn_param_object_id(owner, name));
    return param->value->from01(param->get_value01() + reach01);
}

double fx_tail_s(const TarvoModel& model, const juce::ValueTree& fx) {
    const auto high = [&](const char* name) { return highest(model, fx, name); };
    if (fx.hasType(ids::DELAY)) {
        // A synced time is at most the longest one.
        const double period_s = is_switched_on(high("delay_sync")) ? 5.0 : 0.001 * high("delay_time");
        return loop_tail_s(period_s, high("fb"));
    }
    if (fx.hasType(ids::CLOUDS))
        return CLOUDS_TAIL_S +
               CLOUDS_TAIL_PER_DECAY * CloudsFX::scale_setting(CloudsFX::Setting::LINE_DECAY, high("size"));
    if (fx.hasType(ids::SHIMMER)) {
        const double size = high("shimmer_size01");
        return size <= MAX_ENDING_SHIMMER_SIZE ? SHIMMER_TAIL_S + SHIMMER_TAIL_BY_SIZE_S / (1.0 - size) : ENDLESS;
    }
    if (fx.hasType(ids::REVERB))
        return loop_tail_s(REVERB_LOOP_S, 0.7 + 0.28 * high("rev_size"));
    if (fx.hasType(ids::PHASER))
        return PHASER_TAIL_S;
    return CHORUS_TAIL_S;
}

} // namespace

TailBound tail_bound(const TarvoModel& model) {
    TailBound bound;
    const auto envelope = model.mod_strip->get_tree().getChildWithName(ids::MAIN_ADSR);
    bound.release_s = highest(model, envelope, "R");
    bound.total_s = bound.release_s;
    for (int slot = 0; slot < model.fx_strip->get_num_slots(); ++slot)
        bound.total_s += fx_tail_s(model, model.fx_strip->get_fx_tree(slot));
    return bound;
}

} // namespace zent
