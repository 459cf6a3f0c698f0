#pragma once

#include "core/signal.h"

#include <memory>

namespace zent {

/// An observable value, owned jointly by its `SharedProperty` handles. Message thread.
template <typename T>
struct Property : virtual Receiver {
    Property(const juce::String& name, const T& value)
        : _on_change(name.isEmpty() ? name : "Property " + name + ": _on_change"),
          _on_change_trigger(name.isEmpty() ? name : "Property " + name + ": _on_change_trigger"), _name(name),
          _value(value) {}

    ~Property() override { unlink_all(); }

    Signal<T> _on_change;
    Signal<> _on_change_trigger;
    juce::String _name;
    T _value;
};

/// A handle on a `Property`. Each handle repeats the value's changes on signals of its own, so a holder's connections
/// end with its handle while the value lives on in the others. Message thread.
template <typename T>
class SharedProperty : public Receiver {
public:
    SharedProperty(const juce::String& name, const T& value)
        : SharedProperty(std::make_shared<Property<T>>(name, value), name) {}

    /// Another handle on the same value, without the other's listeners.
    SharedProperty(const SharedProperty& other) : SharedProperty(other._property, other._name) {}

    ~SharedProperty() override { unlink_all(); }

    /// Follows the other handle's value from now on, and drops this handle's listeners.
    void share_with(const SharedProperty& other) {
        _property = other._property;
        _on_change.disconnect_all();
        _on_change_trigger.disconnect_all();
        unlink_all();
        forward_changes();
    }

    /// Stores a value that differs from the current one, and tells the listeners of every handle.
    void set(const T& value) {
        if (_property->_value == value)
            return;

        _property->_value = value;
        notify();
    }

    /// Tells the listeners of every handle the current value, changed or not.
    void notify() {
        // A listener may destroy this handle while others keep the property alive.
        auto& property = *_property;
        if (property._on_change.emit(property._value) == 0)
            property._on_change_trigger.emit();
    }

    T get() const { return _property->_value; }

    Signal<T> _on_change;

    /// Follows once `_on_change` has run on all handles.
    Signal<> _on_change_trigger{"Property::_on_change_trigger"};

private:
    SharedProperty(std::shared_ptr<Property<T>> property, const juce::String& name)
        : _on_change(name.isEmpty() ? name : "SharedProperty " + name + "::_on_change"), _name(name),
          _property(std::move(property)) {
        forward_changes();
    }

    void forward_changes() {
        _property->_on_change.connect(this, [this](T value) { _on_change.emit(std::move(value)); });
        _property->_on_change_trigger.connect(this, [this] { _on_change_trigger.emit(); });
    }

    juce::String _name;
    std::shared_ptr<Property<T>> _property;
};

/// An observable file or folder. Message thread.
struct FileValue {
    /// Letter case counts where the platform's file names tell it apart.
    void set(juce::File file) {
        if (file == _value)
            return;

        _value = std::move(file);
        _on_change.emit(_value);
    }

    const juce::File& get() const { return _value; }

    juce::File _value;
    Signal<juce::File> _on_change;
};

} // namespace zent
