#include "screens/act_display_uix.h"
#include "screens/editor/tarvo_ui.h"
#include "screens/fx_strip_uix.h"
#include "screens/main_tab_uix.h"
#include "screens/mod_sys_uix.h"
#include "screens/other_uix.h"
#include "screens/saving/save_uix.h"
#include "screens/side_bar_uix.h"
#include "screens/timbre_edit_uix.h"
#include "screens/undo_uix.h"

namespace zent {

/// The screens are set up, ticked and destroyed in this order.
void TarvoUi::create_screens() {
    screens.add(std::make_unique<MainTabUix>(*this));
    // FileDragUix
    screens.add(std::make_unique<SaveUix>(*this));
    screens.add(std::make_unique<ActDisplayUix>(*this));
    // LinkedSliderUix
    // LaneOnOffUix
    screens.add(std::make_unique<OtherUix>(*this));
    screens.add(std::make_unique<ModSysUix>(*this));
    screens.add(std::make_unique<SideBarUix>(*this));
    screens.add(std::make_unique<UndoUix>(*this));
    screens.add(std::make_unique<FxStripUix>(*this));
    screens.add(std::make_unique<TimbreEditUix>(*this));
    // PitchUix
    // SpeedModeUix
}

} // namespace zent
