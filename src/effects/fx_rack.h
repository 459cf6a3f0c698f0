#pragma once

#include "core/locked_shared_ptr.h"
#include "core/receiver.h"
#include "effects/fx_holder.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <mutex>
#include <vector>

namespace zent {

class FxRegistry;
class FxStripState;
class ParamRegistry;
struct Playhead;

/// Turns the voices' two buses into the output, through the effects of the strip. An effect keeps one holder for as
/// long as it is in the strip; each change hands the audio thread a new list of routed copies.
///
/// Made and destroyed on the message thread.
class FxRack : public Receiver {
public:
    /// The buffers hold `MAX_BLOCK_SIZE` samples.
    FxRack(std::shared_ptr<FxStripState> strip, std::shared_ptr<const FxRegistry> registry,
           std::shared_ptr<ParamRegistry> params, std::shared_ptr<const Playhead> playhead,
           std::shared_ptr<StereoBuffer> bus1, std::shared_ptr<StereoBuffer> bus2,
           std::shared_ptr<StereoBuffer> output);
    ~FxRack() override { unlink_all(); }

    /// Any thread, while `process` is not running. The strip may be edited meanwhile.
    void set_sample_rate(double rate);

    /// Every effect forgets its sound at the start of its next block. Any thread.
    void reset();

    /// Writes the first `n` samples of the output: bus 1 as it is, if the rack is bypassed or empty. Audio thread.
    void process(int n);

    /// Audio thread. Bypassed effects keep their state.
    bool bypassed = false;

private:
    using SlotList = std::vector<FxHolder>;

    struct StoredHolder {
        juce::ValueTree fx_tree; ///< The key, since a damaged patch may repeat an object id.
        std::shared_ptr<FxHolder> holder;
    };

    void on_fx_inserted(const juce::ValueTree& fx_tree);
    void on_fx_removed(const juce::ValueTree& fx_tree);
    void rebuild();
    const FxHolder& holder_for(const juce::ValueTree& fx_tree);

    const std::shared_ptr<FxStripState> strip;
    const std::shared_ptr<const FxRegistry> registry;
    const std::shared_ptr<ParamRegistry> params;
    const std::shared_ptr<const Playhead> playhead;
    const std::shared_ptr<StereoBuffer> bus1;
    const std::shared_ptr<StereoBuffer> bus2;
    const std::shared_ptr<StereoBuffer> output;

    LockedSharedPtr<SlotList> slots;

    std::mutex holders_mutex; ///< For the two below. The audio thread never takes it.
    std::vector<StoredHolder> holders;
    double sample_rate = -1.0;
};

} // namespace zent
