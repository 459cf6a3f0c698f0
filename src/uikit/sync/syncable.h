#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zent {

class ButtonSyncer;
class Layoutable;
class ZentUndoManager;
struct PluginParam;

/// Mix-in of a widget that `UiKit::sync_all` binds to the parameter that its "sync_to" names. Message thread.
class Syncable {
public:
    explicit Syncable(Layoutable& layoutable);
    virtual ~Syncable() = default;

    /// Binds the widget, in place of any earlier binding, and writes nothing. `undo` may be null.
    virtual void sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) = 0;

    /// The layout parameter "sync_to".
    juce::String sync_to_id;
};

/// Binds a button's toggle state to a switch parameter.
class SyncableButton : public Syncable {
public:
    SyncableButton(Layoutable& layoutable, juce::Button& button);
    ~SyncableButton() override;

    void sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) override;

    /// Empty while unbound.
    const std::shared_ptr<PluginParam>& get_param() const { return param; }

    /// For a press handler that has begun an undo step: the toggle that follows begins none of its own.
    void join_next_click_to_open_step();

private:
    juce::Button& synced_button;
    std::shared_ptr<PluginParam> param;
    std::unique_ptr<ButtonSyncer> syncer;
};

} // namespace zent
