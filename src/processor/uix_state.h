#pragma once

#include "core/property.h"
#include "core/signal.h"

#include <array>

namespace zent {

/// What the user last looked at. It outlives the editor, but is never saved. Message thread.
struct UixState {
    /// A value that announces its changes.
    template <typename T>
    class Value {
    public:
        Value(T initial) : value(std::move(initial)) {}

        const T& get() const { return value; }

        void set(T new_value) {
            if (new_value == value)
                return;

            value = std::move(new_value);
            _on_change.emit(value);
        }

        Signal<T> _on_change{"UixState::_on_change"};

    private:
        T value;
    };

    static constexpr int NUM_PACK_FILTERS = 8;

    Value<int> lane{0};                         ///< The lane that the lane screens show.
    FileValue chooser_folder;                   ///< Where the choosers for loading patches open.
    FileValue export_folder;                    ///< Where a patch was last exported to; none at first.
    Value<juce::String> search_text{""};        ///< Of the side bar.
    Value<juce::String> main_tab{"timbre_btn"}; ///< The id of the selected tab's button.
    Value<int> fx_slot{0};                      ///< The selected slot of the effect strip.

    // Which patches the side bar lists.
    Value<bool> user_filter{true};
    Value<bool> extra_filter{true};
    Value<bool> favourites_only{false};
    std::array<Value<bool>, NUM_PACK_FILTERS> pack_filters{true, true, true, true, true, true, true, true};
};

} // namespace zent
