#include "core/signal.h"

#include <algorithm>
#include <iterator>
#include <juce_events/juce_events.h>

namespace zent::detail {

/// Marks a signal as emitting for one scope. It lives on the stack, so it can still be asked when the signal is gone.
struct SignalBase::Emission {
    explicit Emission(SignalBase& emitter) : signal(&emitter) { signal->running_emission = this; }

    ~Emission() {
        if (signal != nullptr)
            signal->running_emission = nullptr;
    }

    SignalBase* signal; ///< Null once the signal is destroyed.
};

SignalBase::SignalBase(juce::String name) : debug_name(std::move(name)) {
    on_unlink = [this](Linkable* peer) { remove_slots_of(peer); };
}

SignalBase::~SignalBase() {
    if (running_emission != nullptr)
        running_emission->signal = nullptr;

    // Unlinking walks the slots, so it cannot be left to the base class.
    Linkable::unlink_all();
}

void SignalBase::add_slot(Receiver* receiver, ErasedHandler handler) {
    jassert(receiver != nullptr);
    slots.push_back({std::make_shared<const ErasedHandler>(std::move(handler)), receiver, next_id++});
    link(receiver, this);
}

int SignalBase::call_slots(void* arguments) {
    if (running_emission != nullptr)
        return 0;

    Emission emission(*this);

    // Handlers add and remove slots, so the place in the list is kept as an id.
    const auto end_id = next_id;
    for (std::uint64_t id = 0;; ++id) {
        const auto slot = std::ranges::lower_bound(slots, id, {}, &Slot::id);
        if (slot == slots.end() || slot->id >= end_id)
            return 0;

        id = slot->id;
        auto handler = slot->handler;
        (*handler)(arguments);

        // Released before the check, since what the handler has captured may own the signal.
        handler.reset();
        if (emission.signal == nullptr)
            return 1;
    }
}

void SignalBase::remove_slots_of(Linkable* peer) {
    // The handlers die only when the list is whole again: their captures may own other receivers of this signal.
    std::vector<Slot> removed;
    std::ranges::copy_if(slots, std::back_inserter(removed),
                         [peer](const Slot& slot) { return slot.receiver == peer; });
    std::erase_if(slots, [peer](const Slot& slot) { return slot.receiver == peer; });
}

std::function<void(float)> on_message_thread(Receiver* receiver, std::function<void(float)> handler) {
    auto deliver = [alive = juce::WeakReference<Receiver>(receiver), handler = std::move(handler)](float value) {
        if (alive != nullptr)
            handler(value);
    };
    return [deliver = std::move(deliver)](float value) {
        if (juce::MessageManager::existsAndIsCurrentThread())
            deliver(value);
        else
            juce::MessageManager::callAsync([deliver, value] { deliver(value); });
    };
}

} // namespace zent::detail
