#pragma once

#include "uikit/controls/simple_list_box.h"

namespace zent {

class ModulationRegistry;
class SourcePage;

/// The parameters that a page's source modulates. A click on one offers to remove the modulation. Message thread.
class DestinationList : public SimpleListBox {
public:
    /// `fixed_row`, unless empty, is a dimmed first row that cannot be removed.
    DestinationList(SourcePage& page, ModulationRegistry& modulations, const juce::String& fixed_row = {});
    ~DestinationList() override { unlink_all(); }

private:
    void fill_destinations();
    void show_destination_menu(int row);

    SourcePage& page;
    ModulationRegistry& modulations;
    const juce::String src_uuid;
    juce::StringArray fixed_rows;
};

} // namespace zent
