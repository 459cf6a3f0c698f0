/*
 * Reads and writes single values in a tree's property, in an aggregate or in an array, and finds
 * the location of a record by its address. Aggregates and arrays are held as `juce::var`, whose
 * copies share one underlying array, so writing through a location reaches the data in the tree.
 * Such a write is silent: listeners hear of it when `send_change_message` is called afterwards,
 * which passes the call on to the tree property that holds the value.
 */
#include "core/value_location.h"

#include "core/aggregate.h"

namespace zent {

PropInVT::PropInVT(juce::ValueTree tree, juce::Identifier key) : tree(std::move(tree)), key(std::move(key)) {}

void PropInVT::set(juce::var value, juce::UndoManager* undo_manager) {
    // JUCE asserts when a property is set on an invalid tree; the reads below need no such check
    // and give void or the fallback.
    if (tree.isValid())
        tree.setProperty(key, value, undo_manager);
}

void PropInVT::send_change_message() {
    tree.sendPropertyChangeMessage(key);
}

juce::var PropInVT::get_or(juce::var fallback) const {
    return tree.getProperty(key, fallback);
}

juce::var PropInVT::get() const {
    return tree.getProperty(key);
}

bool PropInVT::exists() const {
    return tree.hasProperty(key);
}

juce::String PropInVT::describe() const {
    return "PropInVT: " + tree.getType().toString() + "::" + key.toString();
}

PropInAggregate::PropInAggregate(PropInVT base, juce::var aggregate, juce::Identifier key)
    : base(std::move(base)), aggregate(std::move(aggregate)), key(std::move(key)) {}

// The undo manager is ignored, because the entry is changed in place and not through the tree.
void PropInAggregate::set(juce::var value, juce::UndoManager*) {
    aggregate_set(aggregate, key, std::move(value));
}

void PropInAggregate::send_change_message() {
    base.send_change_message();
}

juce::var PropInAggregate::get_or(juce::var fallback) const {
    return exists() ? get() : fallback;
}

juce::var PropInAggregate::get() const {
    return aggregate_get(aggregate, key);
}

bool PropInAggregate::exists() const {
    return aggregate_has(aggregate, key);
}

juce::String PropInAggregate::describe() const {
    return "PropInAggregate: " + key.toString() + " with base-parent: " + base.describe();
}

ElemInVarArray::ElemInVarArray(PropInVT parent, juce::var array, int index)
    : parent(std::move(parent)), array(std::move(array)), index(index) {}

void ElemInVarArray::set(juce::var value, juce::UndoManager*) {
    // `Array::set` appends when the index is past the end: index 7 in an array of 3 writes element
    // 3, and `exists` stays false for 7. Negative indices are dropped here.
    if (array.isArray() && index >= 0)
        array.getArray()->set(index, value);
}

void ElemInVarArray::send_change_message() {
    parent.send_change_message();
}

juce::var ElemInVarArray::get_or(juce::var fallback) const {
    return exists() ? array[index] : fallback;
}

juce::var ElemInVarArray::get() const {
    return get_or({});
}

bool ElemInVarArray::exists() const {
    // A var that is no array has size 0, so no index exists in it and `get_or` returns the
    // fallback.
    return index >= 0 && index < array.size();
}

juce::String ElemInVarArray::describe() const {
    return "ElemInVarArray: " + juce::String(index) + " with base-parent: " + parent.describe();
}

VtReader::VtReader(juce::ValueTree tree, std::unique_ptr<ILocation>* result, const void* target)
    : tree(std::move(tree)), result(result), target(target) {}

void VtReader::note_location(const void* member, const juce::Identifier& key) {
    // Compares addresses, not values, so an equal record elsewhere is no match. `result` points to
    // the caller's pointer, and once that is filled, later offers are ignored.
    if (*result == nullptr && member == target)
        *result = std::make_unique<PropInVT>(tree, key);
}

AggregateReader::AggregateReader(PropInVT location, juce::var aggregate, std::unique_ptr<ILocation>* result,
                                 const void* target)
    : location(std::move(location)), aggregate(std::move(aggregate)), result(result), target(target) {}

void AggregateReader::note_location(const void* member, const juce::Identifier& key) {
    // The first match wins, which is why a record has to come before its first member: both have
    // the same address.
    if (*result == nullptr && member == target)
        *result = std::make_unique<PropInAggregate>(location, aggregate, key);
}

} // namespace zent
