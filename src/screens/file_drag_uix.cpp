#include "screens/file_drag_uix.h"

#include "patches/content_folders.h"
#include "patches/drag_payloads.h"
#include "patches/lane_exchange.h"
#include "processor/tarvo_model.h"
#include "screens/dialogs/nmf_decomposer_window.h"
#include "screens/editor/lane_widget_ids.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/side_bar_uix.h"
#include "storage/file_names.h"
#include "storage/locations.h"
#include "vocabulary/product.h"

namespace zent {
namespace {

using Paths = juce::StringArray;

constexpr auto EXCHANGE_BOTH_TEXT = "DROP TO EXCHANGE ALL TIMBRES AND ENVELOPES";

juce::File first_file(const Paths& paths) {
    return file_from_path(paths[0]);
}

bool is_existing_audio_file(const Paths& paths) {
    return first_file(paths).existsAsFile() && is_audio_file(paths[0]);
}

bool is_patch_file(const Paths& paths) {
    return first_file(paths).existsAsFile() && paths[0].endsWith(PATCH_FILE_EXTENSION);
}

bool is_patch_drag(const DragDetails& drag) {
    return drag_is_patch(drag.description);
}

/// A hover text that is the same for whatever the zone accepts.
auto fixed_text(const char* text) {
    return [text](const auto&) { return juce::String(text); };
}

} // namespace

/// The row of timbre dots and the row of envelopes differ only in this.
struct FileDragUix::LaneRow {
    const char* id;
    juce::String (*lane_zone_id)(int lane);
    juce::String (*partner_zone_id)(int lane);

    const char* patch_text;
    const char* patch_undo_name;
    void (LaneExchange::*take_from_patch)(const juce::File&, const juce::String&);

    bool (*is_own_kind)(const juce::var&);
    const char* own_kind_text;
    const char* layer_text; ///< The two rows light up together, and read "DROP" above "LAYER".
    juce::String (*lane_undo_name)(int lane);
    void (LaneExchange::*take_from_lane)(const juce::var&, int, const juce::String&);
};

FileDragUix::FileDragUix(TarvoUi& ui) : TarvoUix(ui) {}

FileDragUix::~FileDragUix() = default;

void FileDragUix::connect_ui_state() {
    connect_wave_display();
    connect_lane_row({"envelopes", env_drop_id, timbre_drop_id, "DROP TO EXCHANGE ALL ENVELOPES",
                      exchange_names::DROP_ENVELOPES, &LaneExchange::take_all_envelopes_from_patch, drag_is_env,
                      "DROP ENV", "LAYER", [](int) { return juce::String(exchange_names::ACTIVATION); },
                      &LaneExchange::exchange_activation});
    connect_lane_row({"timbres", timbre_drop_id, env_drop_id, "DROP TO EXCHANGE ALL TIMBRES",
                      exchange_names::DROP_TIMBRES, &LaneExchange::take_all_timbres_from_patch, drag_is_timbre,
                      "DROP TIMBRE", "DROP", exchange_names::timbre, &LaneExchange::exchange_timbre});
    connect_patch_bar();
    connect_side_bar();
    connect_pack_drop();
}

void FileDragUix::connect_wave_display() {
    auto* zone = get<Zone>("wd_layout");
    if (zone == nullptr)
        return;

    zone->file_interest = [](const Paths& paths) { return is_existing_audio_file(paths) || is_patch_file(paths); };
    zone->file_drop_text = [](const Paths& paths) {
        return is_patch_file(paths) ? EXCHANGE_BOTH_TEXT : "DROP AUDIO TO DECOMPOSE";
    };
    zone->file_dropped = [this](const Paths& paths) {
        if (is_patch_file(paths))
            take_timbres_and_envelopes(first_file(paths));
        else
            decompose(first_file(paths));
    };
    zone->item_interest = is_patch_drag;
    zone->item_drop_text = fixed_text(EXCHANGE_BOTH_TEXT);
    zone->item_dropped = [this](const DragDetails& drag) {
        take_timbres_and_envelopes(drag_patch_file(drag.description));
    };
}

void FileDragUix::connect_lane_row(const LaneRow& row) {
    if (auto* zone = get<Zone>(row.id)) {
        const auto take = [this, row](const juce::File& patch) {
            (lane_exchange().*row.take_from_patch)(patch, row.patch_undo_name);
        };
        zone->file_interest = is_patch_file;
        zone->file_dropped = [take](const Paths& paths) { take(first_file(paths)); };
        zone->item_interest = is_patch_drag;
        zone->item_drop_text = fixed_text(row.patch_text);
        zone->item_dropped = [take](const DragDetails& drag) { take(drag_patch_file(drag.description)); };
    }
    for (int lane = 0; lane < NUM_LANES; ++lane)
        connect_lane(row, lane);
}

void FileDragUix::connect_lane(const LaneRow& row, int lane) {
    auto* zone = get<Zone>(row.lane_zone_id(lane));
    if (zone == nullptr)
        return;

    zone->partner = get<Zone>(row.partner_zone_id(lane));
    zone->item_interest = [row, lane](const DragDetails& drag) {
        const auto& payload = drag.description;
        const bool is_this_lane = drag_is_from_this(payload) && drag_lane_index(payload) == lane;
        return drag_is_timbre_and_env(payload) || (row.is_own_kind(payload) && !is_this_lane);
    };
    zone->item_drop_text = [row](const DragDetails& drag) {
        if (drag_is_timbre_and_env(drag.description))
            return row.layer_text;
        return row.is_own_kind(drag.description) ? row.own_kind_text : "???";
    };
    zone->item_dropped = [this, row, lane](const DragDetails& drag) {
        if (drag_is_timbre_and_env(drag.description))
            lane_exchange().exchange_layer(drag.description, lane, exchange_names::LAYER);
        else
            (lane_exchange().*row.take_from_lane)(drag.description, lane, row.lane_undo_name(lane));
    };

    zone->file_interest = is_existing_audio_file;
    zone->file_drop_text = fixed_text("DROP AUDIO");
    zone->file_dropped = [this, lane](const Paths& paths) {
        model.set_lane_source_from_audio_file(lane, first_file(paths));
    };
}

/// Only a patch from the side bar becomes the place from which stepping goes on.
void FileDragUix::connect_patch_bar() {
    if (auto* zone = get<Zone>("patch_layout")) {
        zone->item_interest = is_patch_drag;
        zone->item_dropped = [this](const DragDetails& drag) {
            model.load_patch(drag_patch_file(drag.description), true);
        };
        zone->file_interest = is_patch_file;
        zone->file_dropped = [this](const Paths& paths) { model.load_patch(first_file(paths), false); };
    }
}

void FileDragUix::connect_side_bar() {
    if (auto* zone = get<Zone>("sidebar_layout")) {
        zone->file_interest = is_existing_audio_file;
        zone->file_drop_text = fixed_text("DROP AUDIO TO INIT & DECOMPOSE");
        zone->file_dropped = [this](const Paths& paths) {
            model.load_init_patch();
            decompose(first_file(paths));
        };
    }
}

void FileDragUix::connect_pack_drop() {
    if (auto* zone = get<FileDropLayout<V_Layout>>("main_rows")) {
        zone->file_interest = [this](const Paths& paths) { return is_new_pack(first_file(paths)); };
        zone->file_dropped = [this](const Paths& paths) {
            if (!is_new_pack(first_file(paths)))
                return;
            editor.write("Register pack: " + paths[0]);
            if (!model.register_pack(first_file(paths)))
                return editor.show_error(
                    model.content_folders->unsaved_settings_text("Could not register pack " + paths[0]));
            if (auto* side_bar = get_uix<SideBarUix>())
                side_bar->refresh_packs();
        };
    }
}

void FileDragUix::decompose(const juce::File& recording) {
    if (auto job = model.decompose_audio_file(recording))
        decomposer_window = std::make_unique<NMFDecomposerWindow>(
            std::move(job), editor, [](const juce::String& name) { return NamedColour(name).get(); });
}

void FileDragUix::take_timbres_and_envelopes(const juce::File& patch) {
    lane_exchange().take_all_timbres_from_patch(patch, exchange_names::DROP_BOTH);
    lane_exchange().take_all_envelopes_from_patch(patch, {});
}

bool FileDragUix::is_new_pack(const juce::File& folder) const {
    return pack_lane_sources_dir(folder).isDirectory() && !model.get_pack_dirs().contains(folder) &&
           !touches_factory_content(folder);
}

} // namespace zent
