/*
 * Keeps the effects' holders in step with the strip and turns its routing into a list of slots to
 * run. The strip's inserted and removed signals maintain the holders, while its change signal has
 * `rebuild` route a copy of each and publish the finished list through `slots`. `process` polls
 * that list and runs it in order, since a chained slot reads what its predecessor wrote in the
 * same block.
 */
#include "effects/fx_rack.h"

#include "effects/fx_registry.h"
#include "effects/fx_strip_state.h"

namespace zent {

namespace {

/// Stands in the slot of an effect of an unknown type, so that the chain around it holds.
struct PassThrough : IFx {
    void process(const StereoBuffer& input, StereoBuffer& output, int n) override { output.copy_from(input, n); }
    void prepare(double) override {}
    void reset() override {}
};

} // namespace

FxRack::FxRack(std::shared_ptr<FxStripState> fx_strip, std::shared_ptr<const FxRegistry> registry,
               std::shared_ptr<ParamRegistry> params, std::shared_ptr<const Playhead> playhead,
               std::shared_ptr<StereoBuffer> bus1, std::shared_ptr<StereoBuffer> bus2,
               std::shared_ptr<StereoBuffer> output)
    : strip(std::move(fx_strip)), registry(std::move(registry)), params(std::move(params)),
      playhead(std::move(playhead)), bus1(std::move(bus1)), bus2(std::move(bus2)), output(std::move(output)) {
    strip->_on_fx_inserted.connect(this, [this](const juce::ValueTree& fx_tree, int) { on_fx_inserted(fx_tree); });
    strip->_on_fx_removed.connect(this, [this](const juce::ValueTree& fx_tree, int) { on_fx_removed(fx_tree); });
    strip->_on_change.connect(this, &FxRack::rebuild);
    // Effects that were in the strip before the signals were connected get their holders here,
    // through `holder_for`.
    rebuild();
}

void FxRack::on_fx_inserted(const juce::ValueTree& fx_tree) {
    const std::scoped_lock lock(holders_mutex);
    holder_for(fx_tree);
}

void FxRack::on_fx_removed(const juce::ValueTree& fx_tree) {
    const std::scoped_lock lock(holders_mutex);
    // Copies in a published list share ownership of the effect and its params, so a list still in
    // play can go on using them after this.
    std::erase_if(holders, [&](const StoredHolder& stored) { return stored.fx_tree == fx_tree; });
}

/// Makes the holder if there is none yet. The caller holds the mutex.
const FxHolder& FxRack::holder_for(const juce::ValueTree& fx_tree) {
    // ValueTree equality means the same underlying node, not equal content, so two effects with
    // identical settings get separate holders.
    for (const auto& stored : holders)
        if (stored.fx_tree == fx_tree)
            return *stored.holder;

    auto holder = registry->create_holder(fx_tree, *params, playhead);
    if (holder == nullptr)
        holder = std::make_shared<FxHolder>(std::make_shared<PassThrough>());
    if (sample_rate > 0.0)
        holder->prepare(sample_rate);

    holders.push_back({fx_tree, holder});
    return *holder;
}

void FxRack::rebuild() {
    const std::scoped_lock lock(holders_mutex);
    auto list = std::make_shared<SlotList>();
    bool output_is_written = false;

    for (int position = 0; position < strip->get_num_slots(); ++position) {
        const auto info = strip->get_slot_info(position);
        FxHolder slot = holder_for(strip->get_fx_tree(position));

        // `PREVIOUS_FX` is given only to positions above 0, so the list has a last element, and
        // that one was routed to its own output.
        if (info.input == FxSlotInfo::PREVIOUS_FX)
            slot.set_input(list->back().output);
        else
            slot.set_input(info.input == FxSlotInfo::BUS_1 ? bus1 : bus2);

        // The first unchained slot overwrites the output and later ones add to it. With slot 0
        // unchained, 1 chained and 2 last, slot 0 overwrites and slot 2 adds. The last slot is
        // never chained, so a list with slots always writes the output.
        if (info.chained)
            slot.use_own_output();
        else
            slot.set_destination(output, std::exchange(output_is_written, true));

        list->push_back(slot);
    }
    slots.set(std::move(list));
}

void FxRack::set_sample_rate(double rate) {
    const std::scoped_lock lock(holders_mutex);
    sample_rate = rate;
    if (sample_rate > 0.0)
        for (const auto& stored : holders)
            stored.holder->prepare(sample_rate);
}

void FxRack::reset() {
    const auto list = slots.get();
    // The flag lies in the shared params, so the request still reaches the effect if a new list
    // replaces this one first.
    for (auto& slot : *list)
        slot.request_reset();
}

void FxRack::process(int n) {
    const auto list = slots.poll();
    if (bypassed || list == nullptr || list->empty()) {
        output->copy_from(*bus1, n);
        return;
    }

    for (auto& slot : *list)
        slot.process(n);
}

} // namespace zent
