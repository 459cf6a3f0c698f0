#include "uikit/sync/syncable.h"

#include "params/plugin_param.h"
#include "uikit/layout/layoutable.h"
#include "uikit/sync/button_syncer.h"

namespace zent {

Syncable::Syncable(Layoutable& layoutable) {
    layoutable.add_string_param("sync_to", sync_to_id);
}

SyncableButton::SyncableButton(Layoutable& layoutable, juce::Button& button)
    : Syncable(layoutable), synced_button(button) {}

SyncableButton::~SyncableButton() = default;

void SyncableButton::sync_to(std::shared_ptr<PluginParam> new_param, ZentUndoManager* undo) {
    // The old syncer would take the new parameter's state for a click, and write it.
    syncer.reset();
    param = std::move(new_param);
    syncer = std::make_unique<ButtonSyncer>(param->value, synced_button, undo);
}

void SyncableButton::join_next_click_to_open_step() {
    if (syncer != nullptr)
        syncer->next_click_joins_open_step = true;
}

} // namespace zent
