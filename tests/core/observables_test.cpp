/*
 * Records what SharedProperty, FileValue and ValueTreeSignals announce, and compares it with the
 * expected sequence. Both fixtures build on EventRecorder: handlers turn each signal into a short
 * text, and a test takes the texts gathered since it last asked. Order matters as much as content,
 * because several tests change or destroy the sender from inside a handler.
 */
#include "core/property.h"
#include "core/value_tree_signals.h"

#include <gmock/gmock.h>
#include <string>

namespace zent {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct EventRecorder : testing::Test {
    void note(const juce::String& event) { events.push_back(event.toStdString()); }
    // Empties the list as it returns it, so each expectation covers only the events since the one
    // before.
    std::vector<std::string> take_events() { return std::exchange(events, {}); }

    Receiver receiver;
    std::vector<std::string> events;
};

struct PropertyTest : EventRecorder {
    using Text = SharedProperty<juce::String>;

    // Notes a change as "name=value" and a trigger as "name!", which makes the order of the two
    // signals across several handles visible.
    void watch(Text& handle, const juce::String& name) {
        handle._on_change.connect(&receiver, [this, name](juce::String value) { note(name + "=" + value); });
        handle._on_change_trigger.connect(&receiver, [this, name] { note(name + "!"); });
    }
};

TEST_F(PropertyTest, AllHandlesHearAChangeBeforeAnyTrigger) {
    auto first = std::make_unique<Text>("text", "x");
    watch(*first, "first");
    Text second(*first);
    watch(second, "second");

    // Setting an equal value is silent, while "X" after "x" counts as a change: texts are compared
    // with their case.
    second.set("x");
    EXPECT_THAT(take_events(), IsEmpty());
    second.set("X");
    EXPECT_THAT(take_events(), ElementsAre("first=X", "second=X", "first!", "second!"));
    EXPECT_EQ(first->get(), "X");

    // The value belongs to all its handles, so it lives on in `second`, and the destroyed handle's
    // listeners fall silent.
    first.reset();
    second.set("y");
    EXPECT_THAT(take_events(), ElementsAre("second=y", "second!"));
}

TEST_F(PropertyTest, SharingLeavesTheOldValueAndTheOldListenersBehind) {
    Text old_value("old", "o"), new_value("new", "n"), handle(old_value);
    watch(handle, "before");
    // Moves the handle to the other value without an event, although what it reads goes from "o"
    // to "n". Listeners connected before this call are dropped, so "before" never shows up below.
    handle.share_with(new_value);
    watch(handle, "after");
    EXPECT_EQ(handle.get(), "n");

    old_value.set("1");
    new_value.set("2");
    EXPECT_THAT(take_events(), ElementsAre("after=2", "after!"));
}

TEST_F(PropertyTest, SetFromAListenerIsStoredButOnlyTriggers) {
    Text first("text", ""), second(first);
    // The inner set stores "inner" and fires the triggers, but no second round of `_on_change`.
    // Hence "second!" comes first, then "second=outer" from the outer round, which still carries
    // its own value, and then the outer trigger. A listener that needs the current value has to
    // read it with `get()`.
    first._on_change.connect(&receiver, [&](juce::String) { first.set("inner"); });
    watch(second, "second");

    first.set("outer");
    EXPECT_THAT(take_events(), ElementsAre("second!", "second=outer", "second!"));
    EXPECT_EQ(second.get(), "inner");
}

TEST_F(PropertyTest, ListenerMayDestroyTheHandleThatIsBeingSet) {
    auto handle = std::make_unique<Text>("text", "");
    auto survivor = std::make_unique<Text>(*handle);
    // The handle dies in the middle of its own `set`, which must still reach the other handle with
    // both the change and the trigger.
    handle->_on_change.connect(&receiver, [&](juce::String) { handle.reset(); });
    watch(*survivor, "survivor");
    handle->set("a");
    EXPECT_THAT(take_events(), ElementsAre("survivor=a", "survivor!"));

    // Connected after the watching handler, so "survivor=b" is noted before the handle goes. No
    // handle is left then, and the trigger does not come.
    survivor->_on_change.connect(&receiver, [&](juce::String) { survivor.reset(); });
    survivor->set("b");
    EXPECT_THAT(take_events(), ElementsAre("survivor=b"));
}

TEST_F(PropertyTest, FileValueComparesAsTheFileSystemDoes) {
    FileValue folder;
    folder._on_change.connect(&receiver, [&](juce::File file) { note(file.getFileName()); });
    // The repeated name is equal on every system; the capital letter makes a new value only where
    // file names are case-sensitive.
    for (const auto* name : {"pads", "pads", "Pads"})
        folder.set(juce::File::getCurrentWorkingDirectory().getChildFile(name));

    if (juce::File::areFileNamesCaseSensitive())
        EXPECT_THAT(take_events(), ElementsAre("pads", "Pads"));
    else
        EXPECT_THAT(take_events(), ElementsAre("pads"));
}

struct ValueTreeSignalsTest : EventRecorder {
    ValueTreeSignalsTest() {
        signals->_on_property_changed.connect(
            &receiver, [this](auto& changed, auto& key) { note("any " + name(changed) + "." + key); });
        signals->_on_same_type_property_changed.connect(
            &receiver, [this](auto& changed, auto& key) { note("same " + name(changed) + "." + key); });
    }

    static juce::String name(const juce::ValueTree& node) { return node.getType().toString(); }

    // The root and its first child share the type "A", which lets the tests tell a match by type
    // from a match by node.
    juce::ValueTree tree{"A", {}, {juce::ValueTree("A"), juce::ValueTree("B")}};
    std::unique_ptr<ValueTreeSignals> signals = std::make_unique<ValueTreeSignals>(tree);
};

TEST_F(ValueTreeSignalsTest, FiltersPropertyChangesByTypeNotIdentity) {
    tree.setProperty("x", 1, nullptr);
    tree.getChild(0).setProperty("y", 1, nullptr);
    tree.getChild(1).setProperty("z", 1, nullptr);
    EXPECT_THAT(take_events(), ElementsAre("any A.x", "same A.x", "any A.y", "same A.y", "any B.z"));
}

TEST_F(ValueTreeSignalsTest, ReportsChangesOfStructure) {
    signals->_on_child_added.connect(&receiver,
                                     [&](auto& parent, auto& child) { note(name(parent) + "+" + name(child)); });
    signals->_on_child_removed.connect(&receiver, [&](auto& parent, auto& child, int index) {
        note(name(parent) + "-" + name(child) + juce::String(index));
    });
    signals->_on_child_order_changed.connect(
        &receiver, [&](auto&, int from, int to) { note(juce::String(from) + ">" + juce::String(to)); });
    signals->_on_parent_changed.connect(&receiver, [&](auto& moved) { note("moved " + name(moved)); });

    // The children go from A, B to A, B, C, then to A, C, B, and the removal at index 1 takes C
    // out again. Adding the tree to `root` is heard as a change of parent only, since the watcher
    // listens to the tree and not to what is above it.
    tree.appendChild(juce::ValueTree("C"), nullptr);
    tree.moveChild(2, 1, nullptr);
    tree.removeChild(1, nullptr);
    juce::ValueTree root("ROOT");
    root.appendChild(tree, nullptr);
    EXPECT_THAT(take_events(), ElementsAre("A+C", "2>1", "A-C1", "moved A"));
    // Ends the watcher before `root` leaves scope, because a dying parent releases its children,
    // which is one more change of parent.
    signals.reset();
}

TEST_F(ValueTreeSignalsTest, HandlerMayDestroyTheWatcher) {
    // Runs after the fixture's handler on the same signal, so "any A.x" is noted, but the watcher
    // is gone before it can emit "same A.x".
    signals->_on_property_changed.connect(&receiver, [&](auto&, auto&) { signals.reset(); });
    tree.setProperty("x", 1, nullptr);
    tree.setProperty("x", 2, nullptr);
    EXPECT_THAT(take_events(), ElementsAre("any A.x"));
}

} // namespace
} // namespace zent
