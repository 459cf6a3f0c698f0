#include "widgets/mod_pages/lfo_page.h"

#include "core/var_convert.h"
#include "patches/drag_payloads.h"
#include "state/zent_undo_manager.h"
#include "uikit/controls/svg_buttons.h"
#include "uikit/layout/file_drop_layout.h"
#include "uikit/look/pictures.h"
#include "vocabulary/state_ids.h"
#include "widgets/displays/activation_display.h"
#include "widgets/mod_pages/editors/lfo_table_menu_widget.h"
#include "widgets/mod_pages/parts/destination_list.h"

namespace zent {
namespace {

constexpr int SHAPE_MENU_COLUMNS = 6;

/// Levels run from 0 to 1, and a wave from -1 to 1.
juce::var to_wave(const Activation& levels) {
    auto wave = levels.values;
    for (auto& value : wave)
        value = value * 2.0f - 1.0f;
    return to_var(wave);
}

Activation to_levels(juce::Array<float> wave) {
    for (auto& value : wave)
        value = value * 0.5f + 0.5f;
    return Activation(wave);
}

} // namespace

ModSrcLFOWidget::ModSrcLFOWidget(const Services& page_services, const juce::ValueTree& source_tree,
                                 ModulationRegistry& modulations, const LaneAccess& lane_access)
    : SourcePage(page_services, "lfo_page", source_tree), lanes(lane_access), bipolar(param("bipolar")),
      display(kit.make<ActivationDisplay>("table", owner, 0)), tree_signals(tree) {
    auto& burger = kit.make<SvgActionButton>("burger", owner, load_binary_svg("burger_menu_2_svg"));
    auto& flip = kit.make<SvgActionButton>("flip", owner, load_binary_svg("flip_svg"));
    auto& flop = kit.make<SvgActionButton>("flop", owner, load_binary_svg("flop_svg"));
    auto& drop_zone = kit.make<FileDropLayout<H_Layout>>("env_drop_layout", owner);
    kit.make<DestinationList>("dests", *this, modulations);
    build_layout();
    rate_controls.emplace(*this);

    burger.observer._on_mouse_down.connect(this, [this, &burger] { show_shape_menu(burger); });
    flip.observer._on_mouse_down.connect(this, &ModSrcLFOWidget::flip_table);
    flop.observer._on_mouse_down.connect(this, &ModSrcLFOWidget::flop_table);
    display.on_commit = [this](const Activation& drawn) { store_table("edit LFO curve", to_wave(drawn)); };
    drop_zone.item_interest = [](const DragDetails& drag) {
        return drag_is_env(drag.description) || drag_is_timbre_and_env(drag.description);
    };
    drop_zone.item_dropped = [this](const DragDetails& drag) { take_envelope(drag.description); };

    follow(*bipolar, [this] {
        display.center_line = bipolar->get_value01() > 0.5f;
        display.repaint();
    });
    tree_signals._on_same_type_property_changed.connect(this, [this](juce::ValueTree&, const juce::Identifier& name) {
        if (name == ids::LFO_TABLE)
            refresh_table();
    });
    refresh_table();
}

juce::Array<float> ModSrcLFOWidget::read_table() const {
    const auto& stored = tree[ids::LFO_TABLE];
    if (stored.isVoid())
        return {};

    auto wave = from_var<juce::Array<float>>(stored);
    if (wave.size() < 2)
        return {0.0f, 0.0f};

    std::ranges::replace_if(
        wave, [](float value) { return !std::isfinite(value); }, 0.0f);
    return wave;
}

void ModSrcLFOWidget::store_table(const juce::String& undo_name, const juce::var& table) {
    services.undo_manager.begin_transaction(undo_name);
    tree.setProperty(ids::LFO_TABLE, table, &services.undo_manager);
    services.undo_manager.end_transaction();
}

void ModSrcLFOWidget::refresh_table() {
    if (const auto wave = read_table(); !wave.isEmpty())
        display.set_curve(to_levels(wave));
}

void ModSrcLFOWidget::flip_table() {
    auto wave = read_table();
    std::ranges::reverse(wave);
    if (!wave.isEmpty())
        store_table("flip LFO curve horizontally", to_var(wave));
}

void ModSrcLFOWidget::flop_table() {
    auto wave = read_table();
    for (auto& value : wave)
        value = -value;
    if (!wave.isEmpty())
        store_table("flop LFO curve vertically", to_var(wave));
}

void ModSrcLFOWidget::show_shape_menu(juce::Component& button) {
    juce::PopupMenu menu;
    for (int shape = 0; shape < NUM_LFO_SHAPES; ++shape) {
        const auto table = make_lfo_shape_table(shape);
        juce::PopupMenu::Item item("Shape " + juce::String(shape + 1)); // The text is for screen readers.
        item.itemID = shape + 1;
        item.customComponent = new LFOTableMenuWidget(table);
        item.action = [this, table] { store_table("select new LFO curve preset", lfo_table_to_var(table)); };
        menu.addItem(std::move(item));
    }

    show_menu(menu, juce::PopupMenu::Options().withTargetComponent(button).withMinimumNumColumns(SHAPE_MENU_COLUMNS));
}

void ModSrcLFOWidget::take_envelope(const juce::var& payload) {
    const auto dragged = read_dragged_lane(lanes, payload).env;
    if (dragged == nullptr)
        return;

    auto envelope = *dragged;
    envelope.normalize();

    auto& undo = services.undo_manager;
    undo.begin_transaction("new LFO curve from env");
    tree.setProperty(ids::LFO_TABLE, to_wave(envelope), &undo);
    if (bipolar->get_value01() > 0.5f)
        bipolar->set_choice_index(0);
    undo.end_transaction();
}

} // namespace zent
