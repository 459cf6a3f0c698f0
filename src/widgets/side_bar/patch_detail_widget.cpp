#include "widgets/side_bar/patch_detail_widget.h"

#include "core/log.h"
#include "params/lane_params.h"
#include "patches/patch_extractor.h"
#include "storage/file_names.h"
#include "uikit/layout/layout_reader.h"
#include "uikit/ui_owner.h"
#include "vocabulary/product.h"
#include "widgets/displays/mini_act_widget.h"
#include "widgets/displays/timbre_dot.h"

namespace zent {
namespace {

constexpr int SEGMENTS = 50;
constexpr int SAMPLES_PER_SEGMENT = 20;

juce::String dot_id(int lane) {
    return "t" + juce::String(lane);
}

juce::String env_id(int lane) {
    return "e" + juce::String(lane);
}

} // namespace

PatchDetailWidget::PatchDetailWidget(UiOwner& ui, std::shared_ptr<LaneSrcResolver> lane_resolver)
    : V_Layout(ui), resolver(std::move(lane_resolver)) {
    kit.add(kit.name, this, false);
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        kit.make<TimbreDot>(dot_id(lane), ui, lane);
        kit.make<MiniActWidget>(env_id(lane), ui, lane);
    }
    ui.layout_reader().add_kit(kit);
}

void PatchDetailWidget::show_patch(const juce::String& new_path) {
    if (new_path.isEmpty())
        return;

    path = new_path;
    for (auto* thumbnail : kit.find_all<LaneThumbnail>())
        thumbnail->setVisible(false);

    const auto& log = owner.logging();
    PatchExtractor patch(resolver);
    if (!patch.read(file_from_path(path)))
        return log.error("Invalid patch format - can't extract data from '" + path + "'");

    const auto colours = patch.get_display_data();
    if (colours.size() != NUM_LANES)
        return log.error("Can't read 6 timbre colours from patch '" + path + "'");

    for (int lane = 0; lane < NUM_LANES; ++lane) {
        const bool on = patch.get_param(lane_on_id(lane)) > 0.5f;
        auto& dot = *kit.get<TimbreDot>(dot_id(lane));
        dot.set_colour(colours[lane]);
        reveal(dot, on);

        const auto env = patch.get_activation(lane);
        if (env == nullptr)
            return log.error("Invalid patch format - can't extract envelope(s) from '" + path + "'");

        auto& curve = *kit.get<MiniActWidget>(env_id(lane));
        curve.set_env_summary(env->summarize(SEGMENTS, SAMPLES_PER_SEGMENT));
        reveal(curve, on);
    }
}

void PatchDetailWidget::reveal(LaneThumbnail& thumbnail, bool on) const {
    thumbnail.source_path = path;
    thumbnail.set_on(on);
    thumbnail.setVisible(true);
}

} // namespace zent
