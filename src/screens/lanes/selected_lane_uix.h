#pragma once

#include "screens/editor/tarvo_uix.h"
#include "uikit/layout/file_drop_layout.h"

#include <functional>

namespace zent {

class LaneSrcStateManager;
struct PluginParam;

/// The base of the screens whose tab edits the selected lane. Message thread.
class SelectedLaneUix : public TarvoUix {
public:
    using TarvoUix::TarvoUix;

protected:
    int selected_lane() const;
    LaneSrcStateManager& lanes() const;

    std::shared_ptr<PluginParam> param(const juce::String& id) const;
    bool is_switched_on(const juce::String& param_id) const;

    /// What a lane plays with for a per-lane setting: the linked parameter while that is linked, else the lane's own.
    std::shared_ptr<PluginParam> effective_param(int lane, const juce::String& setting) const;
    std::shared_ptr<PluginParam> shown_param(const juce::String& setting) const {
        return effective_param(selected_lane(), setting);
    }

    // The handlers run on the message thread, while this screen lives.
    void on_param_change(const juce::String& id, std::function<void()> handler);
    void on_lane_or_tab_change(const std::function<void()>& handler);

    /// Whether the payload names the selected lane of the sound being played.
    bool is_selected_lane(const juce::var& payload) const;

    /// What a tab takes from a drag.
    struct DropTab {
        const char* id;
        bool (*carries)(const juce::var& payload);     ///< Whether the drag brings what the tab shows.
        bool (*is_own_kind)(const juce::var& payload); ///< Only a drag of this kind can be the selected lane itself.
        const char* drop_text;
        const char* other_text; ///< For a drag that brings nothing of the tab's.
    };

    /// The tab gives `exchange` the drags of its kind from any lane but the selected one, and lets an audio file that
    /// is dropped on it become the selected lane's source (only the first path counts).
    template <typename Layout>
    void connect_drop_tab(const DropTab& drop, std::function<void(const juce::var& payload)> exchange) {
        auto* tab = get<FileDropLayout<Layout>>(drop.id);
        if (tab == nullptr)
            return;

        const auto accepts = [this, drop](const DragDetails& drag) {
            const auto& payload = drag.description;
            return drop.carries(payload) && !(drop.is_own_kind(payload) && is_selected_lane(payload));
        };
        tab->file_interest = first_is_a_file;
        tab->file_dropped = [this](const juce::StringArray& paths) { import_audio(paths); };
        tab->item_interest = accepts;
        tab->item_drop_text = [drop](const DragDetails& drag) {
            return juce::String(drop.carries(drag.description) ? drop.drop_text : drop.other_text);
        };
        tab->item_dropped = [accepts, exchange = std::move(exchange)](const DragDetails& drag) {
            if (accepts(drag))
                exchange(drag.description);
        };
    }

private:
    static bool first_is_a_file(const juce::StringArray& paths);
    void import_audio(const juce::StringArray& paths);
};

} // namespace zent
