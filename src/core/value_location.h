#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// Locations name a place in a value tree; locators find the place at which a record in memory is stored.
// For the thread that owns the tree.

namespace zent {

/// One stored value, however deep it lies.
struct ILocation {
    virtual ~ILocation() = default;

    virtual void set(juce::var value, juce::UndoManager* undo_manager) = 0;

    /// Tells the tree's listeners that the property which holds the value has changed.
    virtual void send_change_message() = 0;

    virtual juce::var get_or(juce::var fallback) const = 0;

    /// Void when nothing is stored.
    virtual juce::var get() const = 0;

    virtual bool exists() const = 0;
    virtual juce::String describe() const = 0;
};

/// A property of a tree. On an invalid tree nothing is stored and nothing is announced.
struct PropInVT final : ILocation {
    PropInVT(juce::ValueTree tree, juce::Identifier key);

    void set(juce::var value, juce::UndoManager* undo_manager) override;
    void send_change_message() override;
    juce::var get_or(juce::var fallback) const override;
    juce::var get() const override;
    bool exists() const override;
    juce::String describe() const override;

    juce::ValueTree tree;
    juce::Identifier key;
};

/// An entry of an aggregate. `set` changes the array that the tree holds, with no undo step and no notification.
struct PropInAggregate final : ILocation {
    PropInAggregate(PropInVT base, juce::var aggregate, juce::Identifier key);

    void set(juce::var value, juce::UndoManager* undo_manager) override;
    void send_change_message() override;
    juce::var get_or(juce::var fallback) const override;
    juce::var get() const override;
    bool exists() const override;
    juce::String describe() const override;

    PropInVT base; ///< The property that holds the outermost aggregate.
    juce::var aggregate;
    juce::Identifier key;
};

/// An element of an array. `set` works as in `PropInAggregate`, and appends when the index lies past the end.
struct ElemInVarArray final : ILocation {
    ElemInVarArray(PropInVT parent, juce::var array, int index);

    void set(juce::var value, juce::UndoManager* undo_manager) override;
    void send_change_message() override;
    juce::var get_or(juce::var fallback) const override;
    juce::var get() const override;
    bool exists() const override;
    juce::String describe() const override;

    PropInVT parent;
    juce::var array;
    int index;
};

/// Is offered the records stored in a tree's properties, and fills `*result` at the first whose address is `target`.
struct VtReader {
    VtReader(juce::ValueTree tree, std::unique_ptr<ILocation>* result, const void* target);

    void note_location(const void* member, const juce::Identifier& key);

    juce::ValueTree tree;
    std::unique_ptr<ILocation>* result;
    const void* target;
};

/// The same for the members of one aggregate. Offer a record before its members: it shares its first one's address.
struct AggregateReader {
    AggregateReader(PropInVT location, juce::var aggregate, std::unique_ptr<ILocation>* result, const void* target);

    void note_location(const void* member, const juce::Identifier& key);

    template <typename T>
    void visit(const T& member, const juce::Identifier& key) {
        note_location(&member, key);
    }

    PropInVT location; ///< The property that holds the outermost aggregate.
    juce::var aggregate;
    std::unique_ptr<ILocation>* result;
    const void* target;
};

} // namespace zent
