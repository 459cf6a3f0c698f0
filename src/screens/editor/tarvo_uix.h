#pragma once

#include "screens/editor/uix_set.h"
#include "uikit/ui_kit.h"

namespace zent {

class LaneExchange;
class TarvoModel;
class TarvoUi;

/// The base of every screen: empty hooks, and the ways to the editor, the model, the widgets and the other screens.
/// A screen keeps no widget, but asks for it by id each time. Message thread.
class TarvoUix : public Uix {
public:
    explicit TarvoUix(TarvoUi& editor);

    void on_timer() override {}
    void connect_model() override {}
    void connect_ui_state() override {}
    void connect_widgets() override {}
    void sync_from_model() override {}
    void on_rebind() override {}
    UiKit* ui_kit() const override;

    /// Null, and two errors in the log, unless the id names a `T`.
    template <typename T>
    T* get(const juce::String& id) const {
        auto* widget = ui_kit()->get<T>(id);
        if (widget == nullptr)
            UixSet::log_failure();
        return widget;
    }

    /// Another screen; null, and an error in the log, if there is none. Not in the constructor.
    template <typename T>
    T* get_uix() const {
        return set->get<T>();
    }

    /// Calls the handler, while this screen lives, whenever a mouse button goes down on the widget.
    void on_press(const juce::String& id, std::function<void()> handler);

    void show_text(const juce::String& label_id, const juce::String& text) const;

    /// It closes with the editor, and its actions are dropped once this screen is gone.
    void show_menu_at_mouse(const juce::PopupMenu& menu, int min_columns = 1);

    /// Its errors go to the message strip.
    LaneExchange lane_exchange() const;

    TarvoUi& editor;
    TarvoModel& model;

private:
    friend class UixSet;
    UixSet* set = nullptr;
};

} // namespace zent
