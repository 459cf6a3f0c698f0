#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace zent {

struct PluginParam;

/// Where a lane starts and loops, from 0 to 1 along its source: as set, and with global modulation.
struct LoopPos {
    float start = -1.0f;
    float loop_1 = -1.0f;
    float loop_2 = -1.0f;
    float start_modulated = -1.0f;
    float loop_1_modulated = -1.0f;
    float loop_2_modulated = -1.0f;

    bool is_valid() const;
    bool operator==(const LoopPos&) const = default;
};

/// The base of a widget that follows a lane's start and loop points. It polls, since modulation sends no signal.
/// Message thread.
class LoopPosUpdater : public juce::Timer {
public:
    static constexpr int DEFAULT_RATE_HZ = 20;

    /// At a rate of 0 it never polls.
    explicit LoopPosUpdater(int rate_hz);

    void set_params(std::shared_ptr<PluginParam> start, std::shared_ptr<PluginParam> loop_1,
                    std::shared_ptr<PluginParam> loop_2);

    /// As last polled, and invalid before that.
    const LoopPos& get_loop_pos() const { return loop_pos; }

    void timerCallback() override;

protected:
    virtual void on_loop_pos_changed() = 0;

    std::shared_ptr<PluginParam> start_param;
    std::shared_ptr<PluginParam> loop_1_param;
    std::shared_ptr<PluginParam> loop_2_param;

private:
    LoopPos loop_pos;
};

} // namespace zent
