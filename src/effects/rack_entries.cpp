#include "effects/rack_entries.h"

#include "effects/clouds/clouds_reverb.h"
#include "effects/fx_holder.h"
#include "effects/shimmer/shimmer.h"
#include "effects/units/chorus.h"
#include "effects/units/phaser.h"
#include "effects/units/simple_reverb.h"
#include "effects/units/stereo_delay2.h"
#include "params/dyn_params.h"
#include "params/param_registry.h"
#include "vocabulary/state_ids.h"

namespace zent {

namespace {

constexpr double SLEEP_AFTER_SECONDS = 2.0;
constexpr float FLUSH_BELOW = 1e-7f;

/// The body that all entries share. `Entry` adds its `NAME` and `SETTINGS`, and hides what it wants otherwise.
template <typename Entry, typename Unit, const juce::Identifier& TYPE>
struct RackEntry : IRackFx {
    struct Setting {
        const char* param_id;
        float Unit::*field;
    };

    static constexpr auto WET_PARAM_ID = "fx_dry_wet";
    static constexpr bool SLEEPS = true;

    static juce::ValueTree make_tree() { return make_node_with_dyn_params(TYPE); }
    static std::shared_ptr<Unit> make_unit(std::shared_ptr<const Playhead>) { return std::make_shared<Unit>(); }

    std::shared_ptr<FxHolder> create_holder(const juce::ValueTree& fx_tree, const ParamRegistry& params,
                                            std::shared_ptr<const Playhead> playhead) const override {
        const auto unit = Entry::make_unit(std::move(playhead));
        auto holder = std::make_shared<FxHolder>(unit);

        const auto connect = [&](const char* param_id, float& target) {
            connect_param(*holder->connections, &target, params.get_dyn_param(fx_tree, param_id));
        };
        connect(Entry::WET_PARAM_ID, holder->params->dry_wet);
        connect("fx_on", holder->params->on);
        connect("fx_gain_db", holder->params->gain_db);
        for (const Setting& setting : Entry::SETTINGS)
            connect(setting.param_id, (*unit).*setting.field);

        if constexpr (Entry::SLEEPS)
            holder->enable_sleep(SLEEP_AFTER_SECONDS);
        // The delay's too: the filters in its loop keep a trace some 220 dB down circling for ever, and its output
        // would never fall silent. The flush zeroes output samples below 140 dB down and leaves the loop alone, so
        // no echo still to come is cut, however long the silence before it.
        holder->enable_flush(FLUSH_BELOW);
        return holder;
    }
};

struct FxReverb : RackEntry<FxReverb, SimpleReverb, ids::REVERB> {
    static constexpr auto NAME = "Reverb";
    static constexpr Setting SETTINGS[] = {
        {"rev_size", &SimpleReverb::size},
        {"rev_damp", &SimpleReverb::damping},
        {"rev_width", &SimpleReverb::width},
    };
};

struct FxClouds : RackEntry<FxClouds, CloudsReverb, ids::CLOUDS> {
    static constexpr auto NAME = "Clouds";
    static constexpr Setting SETTINGS[] = {
        {"size", &CloudsReverb::size},
        {"type", &CloudsReverb::type},
        {"lush", &CloudsReverb::lush},
        {"early", &CloudsReverb::early},
    };
};

struct FxShimmer : RackEntry<FxShimmer, Shimmer, ids::SHIMMER> {
    static constexpr auto NAME = "Shimmer";
    static constexpr Setting SETTINGS[] = {
        {"shimmer_size01", &Shimmer::size},
        {"shimmer_cutoff", &Shimmer::cutoff_hz},
        {"shimmer_reso01", &Shimmer::resonance},
        {"shimmer_pitch", &Shimmer::pitch},
    };
};

struct FxDelay : RackEntry<FxDelay, StereoDelay2, ids::DELAY> {
    static constexpr auto NAME = "Delay";
    static constexpr Setting SETTINGS[] = {
        {"fb", &StereoDelay2::feedback},         {"delay_time", &StereoDelay2::time_ms},
        {"delay_lp", &StereoDelay2::lowpass_hz}, {"delay_hp", &StereoDelay2::highpass_hz},
        {"delay_pp", &StereoDelay2::ping_pong},  {"delay_sync", &StereoDelay2::sync},
    };

    /// The silence between two echoes can be longer than it takes to fall asleep.
    static constexpr bool SLEEPS = false;
    static constexpr int MAX_DELAY_MS = 5000;

    static std::shared_ptr<StereoDelay2> make_unit(std::shared_ptr<const Playhead> playhead) {
        return std::make_shared<StereoDelay2>(MAX_DELAY_MS, std::move(playhead));
    }
};

struct FxPhaser : RackEntry<FxPhaser, Phaser, ids::PHASER> {
    static constexpr auto NAME = "Phaser";
    static constexpr Setting SETTINGS[] = {
        {"phaser_cen_freq", &Phaser::centre},
        {"phaser_lfo_rate", &Phaser::rate},
        {"phaser_lfo_depth", &Phaser::depth},
        {"phaser_fb_amt", &Phaser::feedback},
    };

    /// Its range ends at an equal mix, where the notches are deepest.
    static constexpr auto WET_PARAM_ID = "phaser_wet";
};

struct FxChorus : RackEntry<FxChorus, Chorus, ids::CHORUS> {
    static constexpr auto NAME = "Chorus";
    static constexpr Setting SETTINGS[] = {
        {"chorus_depth", &Chorus::depth},
        {"chorus_speed", &Chorus::speed},
        {"chorus_fb", &Chorus::feedback},
        {"chorus_nbr", &Chorus::number},
    };
};

} // namespace

void register_effects(FxRegistry& registry) {
    registry.register_fx<FxReverb>();
    registry.register_fx<FxClouds>();
    registry.register_fx<FxShimmer>();
    registry.register_fx<FxDelay>();
    registry.register_fx<FxPhaser>();
    registry.register_fx<FxChorus>();
}

} // namespace zent
