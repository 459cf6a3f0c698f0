/*
 * Mixes a lane's own sound with its homogenized version, weighting both by position so that the
 * result follows the lane's envelope. MixRule gives the weights, which are tabulated from the
 * source's activation and the envelope before the samples are mixed. The test for whether the
 * homogenized version is needed reads the same table as the mix, so the two agree. A missing
 * homogenized sample counts as silence.
 */
#include "lanes/playable_lane.h"

#include "core/lookup_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zent {
namespace {

constexpr int NUM_SAMPLE_LEVELS = 10;
/// As many as `make_lookup_table` makes.
constexpr int NUM_TABLE_POINTS = 1000;

/// The source can only be turned down to follow the envelope, and only as far as the timbre is neutral (`keep`).
/// The homogenized version makes up the rest.
struct MixRule {
    bool is_homogenized;
    float keep;

    // With an activation of 0.8, an envelope of 0.4 and `keep` 0.5, this gives 0.4 / 0.8 * 0.5 =
    // 0.25, and `homogenized_weight` gives the remaining 0.15. An activation of 0 would divide by
    // zero, so the source then gets no weight and the homogenized version the whole envelope.
    float source_weight(float activation, float envelope) const {
        if (is_homogenized || activation == 0.0f)
            return 0.0f;
        return envelope > activation ? keep : envelope / activation * keep;
    }

    float homogenized_weight(float activation, float envelope) const {
        if (is_homogenized || activation == 0.0f)
            return envelope;
        const float rest = envelope - source_weight(activation, envelope);
        return envelope > activation ? rest : std::max(rest, 0.0f);
    }
};

juce::dsp::LookupTableTransform<float> homogenized_weights(const LaneSnapshot& lane) {
    const MixRule rule{lane.env->is_homogenized, 1.0f - lane.timbre.strength()};
    return make_lookup_table(*lane.source->org_act.lookup, *lane.env->lookup,
                             std::bind_front(&MixRule::homogenized_weight, rule));
}

} // namespace

bool mixes_in_homogenized(const LaneSnapshot& lane) {
    // At every point of the table, and so between them too.
    const auto weights = homogenized_weights(lane);
    for (int i = 0; i < NUM_TABLE_POINTS; ++i)
        if (weights.processSampleUnchecked(static_cast<float>(i) / (NUM_TABLE_POINTS - 1)) != 0.0f)
            return true;
    return false;
}

std::shared_ptr<const MultiMonoSample> build_playable_sample(const LaneSnapshot& lane, const juce::Array<float>& source,
                                                             const juce::Array<float>& homogenized) {
    const MixRule rule{lane.env->is_homogenized, 1.0f - lane.timbre.strength()};
    const auto& activation = *lane.source->org_act.lookup;
    const auto& envelope = *lane.env->lookup;
    const auto source_weights = make_lookup_table(activation, envelope, std::bind_front(&MixRule::source_weight, rule));
    // The local name hides the function within its own initializer, hence the qualified call.
    const auto homogenized_weights = zent::homogenized_weights(lane);

    // At least 1, so that a source of one sample does not divide by zero.
    const auto last_index = static_cast<float>(std::max(source.size() - 1, 1));
    std::vector<float> mix(static_cast<size_t>(source.size()));
    for (int i = 0; i < source.size(); ++i) {
        const float t = static_cast<float>(i) / last_index;
        const float own = std::isfinite(source[i]) ? source[i] : 0.0f;
        mix[static_cast<size_t>(i)] =
            homogenized_weights.processSample(t) * (i < homogenized.size() ? homogenized[i] : 0.0f) +
            source_weights.processSample(t) * own;
    }
    return std::make_shared<MultiMonoSample>(mix, usable_sample_rate(lane.source->desc.origin_sample_rate),
                                             lane.ref_pitch_hz, NUM_SAMPLE_LEVELS);
}

} // namespace zent
