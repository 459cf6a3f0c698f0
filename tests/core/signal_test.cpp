/*
 * Exercises Signal and Receiver, above all when handlers alter the connections while an emission
 * is running. The fixture's handlers append their names to `calls`, so one string shows who was
 * called and in which order. Signal and receiver each keep links to the other, and either may go
 * first. The last tests cover how arguments are passed and how async handlers reach the message
 * thread.
 */
#include "core/signal.h"

#include "support/messages.h"

#include <gmock/gmock.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace zent {
namespace {

using testing::ElementsAre;

struct SignalTest : testing::Test {
    /// Connects a handler that does `action` and then notes `name`, a capture that it can only read if it still lives.
    void listen(
        Receiver& receiver, std::string name, std::function<void()> action = [] {}) {
        signal->connect(&receiver, [this, name, action] {
            action();
            calls += name;
        });
    }

    // `emit` gives 0 as a rule, also when it is dropped, and 1 when a handler has destroyed the
    // signal. After a 1 the signal must not be touched.
    std::string calls_of_emission(int expected_result = 0) {
        calls.clear();
        EXPECT_EQ(signal->emit(), expected_result);
        return calls;
    }

    std::unique_ptr<Signal<>> signal = std::make_unique<Signal<>>();
    Receiver a, b, c;
    std::string calls;
};

TEST_F(SignalTest, CallsOncePerConnectionInOrderUntilUnlinked) {
    EXPECT_EQ(calls_of_emission(), "");
    listen(a, "a");
    listen(b, "b");
    listen(a, "A");
    EXPECT_EQ(calls_of_emission(), "abA");

    // Takes away both connections of `a` at once. Connecting it again puts it behind `b`, and its
    // `unlinked` flag stays set all the same.
    a.unlink_all();
    EXPECT_EQ(calls_of_emission(), "b");
    EXPECT_EQ(signal->links.size(), 1);

    listen(a, "a");
    EXPECT_EQ(calls_of_emission(), "ba");
    EXPECT_TRUE(a.unlinked);
    EXPECT_FALSE(b.unlinked);
    // Copying a receiver does not copy its connections.
    EXPECT_TRUE(Receiver(b).links.isEmpty());

    signal.reset();
    EXPECT_TRUE(a.links.isEmpty());
    EXPECT_TRUE(b.links.isEmpty());
}

TEST_F(SignalTest, HandlerMayUnlinkEarlierAndLaterReceivers) {
    Receiver last;
    listen(a, "a");
    // At this point `a` has been called and `c` has not. Unlinking both must skip `c` without also
    // skipping `last`, which comes after it.
    listen(b, "b", [&] {
        a.unlink_all();
        c.unlink_all();
    });
    listen(c, "c");
    listen(last, "d");
    EXPECT_EQ(calls_of_emission(), "abd");
}

TEST_F(SignalTest, HandlerMayDestroyItsOwnReceiver) {
    auto doomed = std::make_unique<Receiver>();
    // The handler still appends its name after its receiver is gone, so the emission has to keep
    // the handler alive until it returns.
    listen(*doomed, "x", [&] { doomed.reset(); });
    listen(b, "b");
    EXPECT_EQ(calls_of_emission(), "xb");
    EXPECT_EQ(calls_of_emission(), "b");
}

TEST_F(SignalTest, HandlerMayDestroyTheSignal) {
    listen(a, "a", [&] { signal.reset(); });
    listen(b, "b");
    EXPECT_EQ(calls_of_emission(1), "a");
}

TEST_F(SignalTest, HandlerConnectedDuringAnEmissionWaitsForTheNext) {
    listen(a, "a", [&] {
        // Drops `b` before its turn and `a` for later emissions. The new connection of `c` is left
        // out of the current round, so "a" is followed by "c" alone.
        signal->disconnect_all();
        listen(c, "c");
    });
    listen(b, "b");
    EXPECT_EQ(calls_of_emission(), "a");
    EXPECT_EQ(calls_of_emission(), "c");
}

TEST_F(SignalTest, NestedEmissionIsDropped) {
    // The inner call returns without running a handler; otherwise this one would call itself
    // without end.
    listen(a, "a", [&] { EXPECT_EQ(signal->emit(), 0); });
    listen(b, "b");
    EXPECT_EQ(calls_of_emission(), "ab");
}

TEST_F(SignalTest, StaysUsableAfterAHandlerThrows) {
    listen(a, "a", [] { throw std::runtime_error("handler"); });
    listen(b, "b");
    EXPECT_THROW(signal->emit(), std::runtime_error);
    // Its handler would throw again. The emission that follows also shows that the exception did
    // not leave the signal marked as emitting, which would drop it as nested.
    a.unlink_all();
    EXPECT_EQ(calls_of_emission(), "b");
}

TEST_F(SignalTest, HandlerMayOwnAnotherReceiverOfTheSignal) {
    const auto listen_with_owned_receiver = [&] {
        auto owned = std::make_shared<Receiver>();
        // The handler holds the last reference to `owned`, so removing it destroys a second
        // receiver that unlinks itself from the same signal while that signal is still changing
        // its links.
        listen(a, "a", [owned] {});
        listen(*owned, "x");
    };
    listen_with_owned_receiver();
    listen(b, "b");
    a.unlink_all();
    EXPECT_EQ(calls_of_emission(), "b");

    listen_with_owned_receiver();
    signal.reset();
    EXPECT_TRUE(a.links.isEmpty());
}

TEST(SignalArguments, ValuesAreCopiedPerHandlerAndReferencesPassedThrough) {
    struct Appender : virtual Receiver {
        // Alters its own copy of `text`. Were the copy shared between the calls, the second would
        // append "hi!!" instead of "hi!".
        void append(std::string text, std::string& result) { result += text.append("!"); }
    } appender;
    Signal<std::string, std::string&> signal;
    signal.connect(&appender, &Appender::append);
    signal.connect(&appender, &Appender::append);

    std::string result;
    signal.emit("hi", result);
    EXPECT_EQ(result, "hi!hi!");
}

TEST(SignalThreads, AsyncHandlerRunsOnTheMessageThreadWhileItsReceiverLives) {
    Signal<float> signal;
    auto receiver = std::make_unique<Receiver>();
    std::vector<float> values;
    signal.connect_async(receiver.get(), [&](float value) { values.push_back(value); });

    // Emitted on the message thread, so the handler runs at once; 2 and 3 come from another thread
    // and wait in order until messages are pumped.
    signal.emit(1);
    std::thread([&] {
        signal.emit(2);
        signal.emit(3);
    }).join();
    EXPECT_THAT(values, ElementsAre(1));
    pump_messages();
    EXPECT_THAT(values, ElementsAre(1, 2, 3));

    std::thread([&] { signal.emit(4); }).join();
    // The message for 4 is already queued, but the receiver is gone before it is delivered, so the
    // value is dropped.
    receiver.reset();
    pump_messages();
    EXPECT_THAT(values, ElementsAre(1, 2, 3));
}

} // namespace
} // namespace zent
