#pragma once

#include "core/receiver.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace zent {

/// Everything that one editor has open beside itself: menus, dialogs, choosers and windows. What is opened through here
/// closes with the editor, and is then not applied. Message thread.
class Popups : private Receiver {
public:
    ~Popups() override;

    /// True from the start of `close_all` on. Whatever applies itself as it is deleted must ask this first.
    bool is_closing() const { return closing; }

    /// Wraps a callback that runs later, so that it does nothing once `owner` has died or the editor is closing.
    template <typename Callback>
    auto guard(Receiver& owner, Callback callback) {
        return [is_wanted = watch(owner), callback = std::move(callback)](auto&&... args) mutable {
            if (is_wanted())
                callback(std::forward<decltype(args)>(args)...);
        };
    }

    /// Opens the menu with the action of each item, in sub-menus too, guarded for `owner`. So is `on_closed`, which
    /// gets the chosen item's id, or 0.
    void show_menu(juce::PopupMenu menu, const juce::PopupMenu::Options& options, Receiver& owner,
                   std::function<void(int)> on_closed = {});

    /// Owns a dialog, window or chooser until `close` or `close_all` deletes it. Guard its callbacks.
    template <typename T>
    T& keep(std::unique_ptr<T> popup) {
        auto& kept_popup = *popup;
        kept.emplace_back(std::move(popup));
        return kept_popup;
    }

    /// Deletes what `keep` returned, at once. Any other pointer is ignored.
    void close(const void* popup);

    /// The editor's first step as it closes. The newest goes first.
    void close_all();

    /// Not counting menus.
    int count_open() const { return static_cast<int>(kept.size()); }

private:
    std::function<bool()> watch(Receiver& owner);

    bool closing = false;
    std::vector<std::shared_ptr<void>> kept;
};

} // namespace zent
