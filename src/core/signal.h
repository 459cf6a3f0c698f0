#pragma once

#include "core/receiver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zent {

namespace detail {

/// Wraps `handler` so that it runs on the message thread, and only while `receiver` lives.
std::function<void(float)> on_message_thread(Receiver* receiver, std::function<void(float)> handler);

/// The part of a signal that does not depend on its argument types, compiled once.
class SignalBase : public Linkable {
public:
    ~SignalBase() override;

    /// Drops every handler. A running emission calls no further one.
    void disconnect_all() { unlink_all(); }

    /// Whether any handler is connected.
    bool is_connected() const { return !slots.empty(); }

    /// For the debugger only.
    juce::String debug_name;

protected:
    /// A handler that is given the emission's arguments as a pointer to their tuple.
    using ErasedHandler = std::function<void(void* arguments)>;

    explicit SignalBase(juce::String name);

    void add_slot(Receiver* receiver, ErasedHandler handler);
    int call_slots(void* arguments);

private:
    struct Slot {
        /// Shared with the emission that runs it, because a handler may remove its own slot.
        std::shared_ptr<const ErasedHandler> handler;
        Linkable* receiver;
        std::uint64_t id;
    };
    struct Emission;

    void remove_slots_of(Linkable* peer);

    std::vector<Slot> slots; ///< In connection order, which is ascending `id`.
    std::uint64_t next_id = 0;
    Emission* running_emission = nullptr;
};

} // namespace detail

/// A typed event. `emit` runs the handlers at once, in the order of connection. A handler may connect, unlink or
/// destroy anything, this signal included. A connection ends when its receiver unlinks or the signal dies.
///
/// There is no lock: signals belong to the message thread, or to whoever holds the message-manager lock.
template <typename... Args>
class Signal : public detail::SignalBase {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : SignalBase("w/o debug name") {}
    explicit Signal(const juce::String& name) : SignalBase(name) {}

    /// Connecting twice calls twice. A handler connected during an emission is first called by the next one.
    void connect(Receiver* receiver, Handler handler) {
        jassert(handler != nullptr);
        add_slot(receiver, [handler = std::move(handler)](void* arguments) {
            std::apply(handler, *static_cast<Arguments*>(arguments));
        });
    }

    template <typename Object, typename Method>
    requires std::is_member_function_pointer_v<Method>
    void connect(Object* object, Method method) {
        connect(object, Handler([object, method](Args... args) { (object->*method)(args...); }));
    }

    /// The handler runs on the message thread: at once when emitted there, otherwise later, if the receiver still
    /// lives.
    void connect_async(Receiver* receiver,
                       Handler handler) requires std::is_same_v<Handler, std::function<void(float)>> {
        connect(receiver, detail::on_message_thread(receiver, std::move(handler)));
    }

    /// Returns 1 if a handler destroyed the signal, after which the caller must not touch its owner; otherwise 0.
    /// An emission from within an emission of the same signal is dropped.
    int emit(Args... args) {
        Arguments arguments{args...};
        return call_slots(&arguments);
    }

private:
    using Arguments = std::tuple<Args&...>;
};

} // namespace zent
