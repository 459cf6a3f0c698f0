#include "screens/act_display_uix.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/fx_strip_uix.h"
#include "screens/main_tab_uix.h"
#include "screens/mod_sys_uix.h"
#include "screens/other_uix.h"
#include "screens/timbre_edit_uix.h"
#include "screens/undo_uix.h"

namespace zent {

/// The screens are set up, ticked and destroyed in this order.
void TarvoUi::create_screens() {
    screens.add(std::make_unique<MainTabUix>(*this));
    // FileDragUix
    // SaveUix
    screens.add(std::make_unique<ActDisplayUix>(*this));
    // LinkedSliderUix
    // LaneOnOffUix
    screens.add(std::make_unique<OtherUix>(*this));
    screens.add(std::make_unique<ModSysUix>(*this));
    // SideBarUix
    screens.add(std::make_unique<UndoUix>(*this));
    screens.add(std::make_unique<FxStripUix>(*this));
    screens.add(std::make_unique<TimbreEditUix>(*this));
    // PitchUix
    // SpeedModeUix
}

} // namespace zent
