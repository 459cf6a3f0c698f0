#include "widgets/mod_pages/parts/destination_list.h"

#include "core/tree_helpers.h"
#include "modulation/modulation_registry.h"
#include "widgets/mod_pages/parts/source_page.h"
#include "widgets/popups.h"

namespace zent {

DestinationList::DestinationList(SourcePage& source_page, ModulationRegistry& registry, const juce::String& fixed_row)
    : SimpleListBox(source_page.owner), page(source_page), modulations(registry), src_uuid(get_object_id(page.tree)) {
    if (fixed_row.isNotEmpty()) {
        fixed_rows.add(fixed_row);
        set_row_colour(0, NamedColour("shade3").get());
    }
    set_scroll_bar_colour(NamedColour("shade4").get());

    const auto refill = [this](const juce::String&, const juce::String&) { fill_destinations(); };
    modulations._on_modulation_added.connect(this, refill);
    modulations._on_modulation_removed.connect(this, refill);
    _on_row_clicked.connect(this, &DestinationList::show_destination_menu);
    fill_destinations();
}

void DestinationList::fill_destinations() {
    auto rows = fixed_rows;
    for (const auto& modulation : modulations.get_modulations_of_src(src_uuid))
        rows.add(modulation.dest_label);
    set_items(rows);
}

void DestinationList::show_destination_menu(int row) {
    if (row < fixed_rows.size())
        return;

    const auto dest_uuid = modulations.get_modulations_of_src(src_uuid)[row - fixed_rows.size()].dest_uuid;
    juce::PopupMenu menu;
    menu.addItem("REMOVE", [this, dest_uuid] { modulations.remove_modulation(src_uuid, dest_uuid); });

    page.show_menu(menu, page.menu_at_mouse(), [this] { set_highlighted_row(-1); });

    // Posted, so that it comes after the end of a menu which this click has closed.
    juce::MessageManager::callAsync(page.services.popups.guard(*this, [this, row] { set_highlighted_row(row); }));
}

} // namespace zent
