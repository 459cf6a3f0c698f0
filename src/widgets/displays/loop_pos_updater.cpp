/*
 * Polls three parameters on a timer and reports to the subclass only when the clamped readings
 * differ from the last ones kept. `set_params` just swaps the pointers, so a new lane shows up on
 * the next tick.
 */
#include "widgets/displays/loop_pos_updater.h"

#include "params/plugin_param.h"

#include <algorithm>

namespace zent {

bool LoopPos::is_valid() const {
    const auto positions = {start, loop_1, loop_2, start_modulated, loop_1_modulated, loop_2_modulated};
    // NaN fails both comparisons, and so do the initial values of -1.
    return std::ranges::all_of(positions, [](float position) { return position >= 0.0f && position <= 1.0f; });
}

LoopPosUpdater::LoopPosUpdater(int rate_hz) {
    startTimerHz(rate_hz);
}

void LoopPosUpdater::set_params(std::shared_ptr<PluginParam> start, std::shared_ptr<PluginParam> loop_1,
                                std::shared_ptr<PluginParam> loop_2) {
    start_param = std::move(start);
    loop_1_param = std::move(loop_1);
    loop_2_param = std::move(loop_2);
}

void LoopPosUpdater::timerCallback() {
    if (start_param == nullptr || loop_1_param == nullptr || loop_2_param == nullptr)
        return;

    const auto plain = [](const auto& param) { return std::clamp(param->get_unmodulated_value(), 0.0f, 1.0f); };
    const auto modulated = [](const auto& param) { return std::clamp(param->get_value(), 0.0f, 1.0f); };
    const LoopPos now{plain(start_param),     plain(loop_1_param),     plain(loop_2_param),
                      modulated(start_param), modulated(loop_1_param), modulated(loop_2_param)};

    // `std::clamp` passes NaN through, and NaN equals nothing. Without the validity test it would
    // be stored and reported on every tick.
    if (now != loop_pos && now.is_valid()) {
        loop_pos = now;
        on_loop_pos_changed();
    }
}

} // namespace zent
