#pragma once

#include "screens/editor/tarvo_uix.h"
#include "uikit/layout/containers.h"
#include "uikit/layout/file_drop_layout.h"

#include <memory>

namespace zent {

class NMFDecomposerWindow;

/// The drop zones of the main screen: for recordings, patches and packs from outside, and for patches and lanes
/// dragged inside the editor. Of several files only the first counts.
class FileDragUix : public TarvoUix {
public:
    explicit FileDragUix(TarvoUi& editor);
    ~FileDragUix() override;

    void connect_ui_state() override;

private:
    using Zone = FileDropLayout<H_Layout>;
    struct LaneRow;

    void connect_wave_display();
    void connect_lane_row(const LaneRow& row);
    void connect_lane(const LaneRow& row, int lane);
    void connect_patch_bar();
    void connect_side_bar();
    void connect_pack_drop();

    void decompose(const juce::File& recording);
    void take_timbres_and_envelopes(const juce::File& patch);
    bool is_new_pack(const juce::File& folder) const;

    std::unique_ptr<NMFDecomposerWindow> decomposer_window;
};

} // namespace zent
