/*
 * Checks how values are converted to and from juce::var, stored in ValueTrees and aggregates, and
 * addressed there by location objects. An aggregate is a var array with a marker in front,
 * followed by keys and values in turn. Several tests feed in what a damaged file may hold, such as
 * NaN, numbers out of range or a key without a value, and expect a defined result. The location
 * tests then edit nested values through the same helpers and count the changes that are announced.
 */
#include "core/aggregate.h"
#include "core/resources.h"
#include "core/tree_helpers.h"
#include "core/value_location.h"

#include <gtest/gtest.h>

namespace zent {
namespace {

using Floats = juce::Array<float>;

struct ChangeCounter : juce::ValueTree::Listener {
    // JUCE ties listeners to one ValueTree object and not to the data it shares, so the counter
    // registers on a copy that it keeps for as long as it lives.
    explicit ChangeCounter(juce::ValueTree watched) : tree(std::move(watched)) { tree.addListener(this); }
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override { ++count; }

    juce::ValueTree tree;
    int count = 0;
};

TEST(VarConvert, FloatsKeepEveryBitAndOtherVarsGiveNone) {
    const Floats values{0.1f, -0.0f, 1e-40f, std::numeric_limits<float>::quiet_NaN()};
    const auto back = from_var<Floats>(to_var(values));
    ASSERT_EQ(back.size(), values.size());
    // Compares bytes because float comparison cannot do this job: -0.0 equals 0.0, and NaN does
    // not equal itself.
    EXPECT_EQ(std::memcmp(back.data(), values.data(), 4 * sizeof(float)), 0);
    EXPECT_TRUE(to_var(Floats()).isBinaryData());

    // Ten bytes are two and a half floats, so the block is refused as a whole and not cut to two.
    for (const auto& other : {to_var(Floats()), juce::var(juce::MemoryBlock(10, true)), juce::var("abcd"), juce::var()})
        EXPECT_TRUE(from_var<Floats>(other).isEmpty());
}

TEST(VarConvert, ColoursAndTextLists) {
    // Colours are stored as ARGB in hexadecimal without leading zeros, which is why the
    // transparent default becomes a single "0".
    EXPECT_EQ(to_var(juce::Colours::black).toString(), "ff000000");
    EXPECT_EQ(to_var(juce::Colour()).toString(), "0");
    EXPECT_EQ(from_var<juce::Colour>("80ff0001").getARGB(), 0x80ff0001u);

    const juce::StringArray texts{"a", "", "b c"};
    EXPECT_EQ(from_var<juce::StringArray>(to_var(texts)), texts);
    EXPECT_TRUE(var_to_string_array("no array").isEmpty());
    EXPECT_EQ(to_string(texts), "{ a, , b c }");
}

// JUCE casts a NaN to an int on its way to text, and a damaged file can hold one wherever a text or a key belongs.
TEST(VarConvert, NotANumberIsReadAsText) {
    const juce::var nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(from_var<juce::String>(nan), "nan");
    EXPECT_EQ(var_to_string_array(juce::Array<juce::var>{nan, 1.5}), (juce::StringArray{"nan", "1.5"}));

    auto aggregate = new_aggregate();
    // Puts NaN where a key belongs, with 1 as its value. The search for "gain" has to read that
    // key as text and get past it.
    aggregate.append(nan);
    aggregate.append(1);
    aggregate_set(aggregate, "gain", 2);
    EXPECT_EQ(static_cast<int>(aggregate_get(aggregate, "gain")), 2);
}

// JUCE's own cast of a double beyond an integer's range is undefined, and a damaged file can hold one anywhere.
TEST(VarConvert, IntegersAreClampedIntoTheirRange) {
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    constexpr int LOWEST = std::numeric_limits<int>::min();
    constexpr int HIGHEST = std::numeric_limits<int>::max();
    // Fractions are cut towards zero, so 3.9 gives 3 and -3.9 gives -3. Values beyond the range
    // stop at its ends, also those that come as text or as a 64-bit integer, and NaN gives 0.
    const std::pair<juce::var, int> cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {INFINITE, HIGHEST},
        {-INFINITE, LOWEST},
        {1e300, HIGHEST},
        {2147483647.5, HIGHEST},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {"12", 12},
        {"99999999999", HIGHEST},
        {juce::var(juce::int64{-1} << 40), LOWEST},
        {true, 1},
        {{}, 0},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(from_var<int>(stored), expected) << text_of(stored);

    constexpr auto HIGHEST_64 = std::numeric_limits<juce::int64>::max();
    // One above the highest 64-bit integer, which has no exact double: converted, it rounds up to
    // this very number. A test for "greater than the highest" made in doubles would therefore miss
    // this case.
    EXPECT_EQ(from_var<juce::int64>(0x1p63), HIGHEST_64);
    EXPECT_EQ(from_var<juce::int64>(-0x1p70), std::numeric_limits<juce::int64>::min());
    EXPECT_EQ(from_var<juce::int64>(juce::var(HIGHEST_64)), HIGHEST_64);
}

TEST(TreeHelpers, ObjectIdsAreFreshUuids) {
    const auto id = get_object_id(new_tree_with_object_id("A"));
    // A UUID has 128 bits, written here as 32 hexadecimal digits without dashes.
    EXPECT_EQ(id.length(), 32);
    EXPECT_TRUE(id.containsOnly("0123456789abcdef"));
    EXPECT_NE(id, get_object_id(new_tree_with_object_id("A")));
    EXPECT_EQ(get_object_id(make_tree("A")), "");
    EXPECT_EQ(get_object_id({}), "");
}

TEST(TreeHelpers, MissingPropertyLeavesTheTarget) {
    auto tree = make_tree("A");
    vt_write(tree, Floats{1.0f, 2.0f}, "stored");

    Floats out{9.0f};
    // A property that is not there leaves 9 in place, so callers can fill in a default before they
    // read.
    vt_read(tree, "missing", out);
    EXPECT_EQ(out, Floats{9.0f});
    vt_read(tree, "stored", out);
    EXPECT_EQ(out, (Floats{1.0f, 2.0f}));
    EXPECT_TRUE(vt_get<Floats>({}, "stored").isEmpty());
}

TEST(Aggregate, StoresKeysAndValuesInTurn) {
    // Not an array at all; the first write replaces it with a proper aggregate.
    juce::var aggregate = 7;
    EXPECT_FALSE(aggregate_has(aggregate, "name"));

    aggregate_write(aggregate, juce::String("gain"), "name");
    // "gain" stands at index 2, a place for values. Keys are looked for at the odd indices only.
    EXPECT_FALSE(aggregate_has(aggregate, "gain")) << "a value is no key";
    aggregate_write(aggregate, 0.5, "gain");
    // Overwrites the value at index 4 and adds no second pair, so the array stays at five
    // elements.
    aggregate_write(aggregate, 0.25, "gain");
    EXPECT_EQ(var_to_string_array(aggregate), (juce::StringArray{"AGGREGATE", "name", "gain", "gain", "0.25"}));

    double gain = 1.0;
    aggregate_read(aggregate, gain, "gain");
    EXPECT_EQ(gain, 0.25);
    // Keys are case-sensitive, so this one is missing. Unlike `vt_read`, the call then resets the
    // target to 0 and does not keep 0.25.
    aggregate_read(aggregate, gain, "GAIN");
    EXPECT_EQ(gain, 0.0);
}

TEST(Aggregate, SurvivesAKeyWithoutValue) {
    for (const auto* key : {"last", "other"}) {
        auto aggregate = new_aggregate();
        aggregate.append("last");
        // The key counts as present although no value follows it, so the result is void and not
        // the default of 1.
        EXPECT_TRUE(PropInAggregate({{}, "p"}, aggregate, "last").get_or(1).isVoid());

        // With "last" the call has to supply the missing value. With "other" it has to add a pair
        // whose value is still found, despite the odd element before it.
        aggregate_set(aggregate, key, 3);
        EXPECT_EQ(static_cast<int>(aggregate_get(aggregate, key)), 3) << key;
    }
}

TEST(ValueLocation, PropertyIsSetWithUndo) {
    juce::UndoManager undo;
    PropInVT location(make_tree("T"), "p");
    EXPECT_FALSE(location.exists());
    location.set(2, &undo);
    EXPECT_EQ(static_cast<int>(location.get()), 2);
    undo.undo();
    // Undoing the first `set` removes the property altogether, so the default comes back.
    EXPECT_EQ(static_cast<int>(location.get_or(5)), 5);

    PropInVT nowhere({}, "p");
    // There is no tree to write to, so neither call has an effect.
    nowhere.set(1, nullptr);
    nowhere.send_change_message();
    EXPECT_FALSE(nowhere.exists());
    EXPECT_EQ(nowhere.describe(), "PropInVT: ::p");
}

TEST(ValueLocation, NestedValuesChangeInPlaceAndAreAnnouncedOnRequest) {
    PropInVT base(make_tree("T"), "p");
    base.set(new_aggregate(), nullptr);
    // Made after the aggregate was stored, so that this change is not counted.
    ChangeCounter changes(base.tree);
    juce::UndoManager undo;

    // Copies of a var share one array, so an edit through the var from `base.get()` is seen by
    // every holder, `base` included. The tree property itself is not set, and so neither the
    // listener nor the undo manager hears of it until a change message is sent.
    PropInAggregate entry(base, base.get(), "k");
    entry.set(1, &undo);
    // The array is now the marker, "k" and 1, which puts the value at index 2 and makes -1 and 3
    // the nearest indices outside.
    ElemInVarArray element(base, base.get(), 2);
    EXPECT_EQ(static_cast<int>(element.get()), 1);
    element.set(2, &undo);
    EXPECT_EQ(static_cast<int>(aggregate_get(base.get(), "k")), 2);
    EXPECT_EQ(changes.count, 0);
    EXPECT_FALSE(undo.canUndo());

    entry.send_change_message();
    element.send_change_message();
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(entry.describe(), "PropInAggregate: k with base-parent: PropInVT: T::p");
    for (const int outside : {-1, 3})
        EXPECT_EQ(static_cast<int>(ElemInVarArray(base, base.get(), outside).get_or(9)), 9);
}

TEST(ValueLocation, LocatorsKeepTheFirstMatch) {
    struct {
        double first = 0.0;
        bool second = false;
    } record;
    const auto tree = make_tree("T");
    const auto locate = [&](const void* target) {
        std::unique_ptr<ILocation> found;
        // `record` and its first member have the same address, so both this call and the visit of
        // `first` match `&record`. The outer location is noted first and has to stay.
        VtReader(tree, &found, target).note_location(&record, "record");
        AggregateReader members({tree, "record"}, new_aggregate(), &found, target);
        members.visit(record.first, "first");
        members.visit(record.second, "second");
        return found != nullptr ? found->describe() : "none";
    };

    EXPECT_EQ(locate(&record), "PropInVT: T::record");
    EXPECT_EQ(locate(&record.second), "PropInAggregate: second with base-parent: PropInVT: T::record");
    EXPECT_EQ(locate(&tree), "none");
}

TEST(Resources, AreFoundByTheirExactName) {
    EXPECT_NE(find_resource("plus_svg").find("<svg"), std::string_view::npos);
    // The name must match in case, and a null pointer is accepted as a name that finds nothing.
    for (const char* name : {"Plus_svg", "", static_cast<const char*>(nullptr)})
        EXPECT_TRUE(find_resource(name).empty());
}

} // namespace
} // namespace zent
