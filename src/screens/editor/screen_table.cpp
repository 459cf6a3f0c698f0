/*
 * Creates the screens and hands each to the editor's set, which owns them. Wiring comes later: the
 * editor's constructor runs the set-up hooks once the last screen is in, so a hook can look up a
 * screen from further down the list. An entry here is all that set-up, ticks, rebinding and
 * destruction need, as they loop over the set.
 */
#include "screens/editor/tarvo_ui.h"
#include "screens/file_drag_uix.h"
#include "screens/fx_strip_uix.h"
#include "screens/lanes/act_display_uix.h"
#include "screens/lanes/lane_on_off_uix.h"
#include "screens/lanes/linked_slider_uix.h"
#include "screens/lanes/pitch_uix.h"
#include "screens/lanes/speed_mode_uix.h"
#include "screens/lanes/timbre_edit_uix.h"
#include "screens/main_tab_uix.h"
#include "screens/mod_sys_uix.h"
#include "screens/other_uix.h"
#include "screens/saving/save_uix.h"
#include "screens/side_bar_uix.h"
#include "screens/undo_uix.h"

namespace zent {

/// The screens are set up, ticked and destroyed in this order.
void TarvoUi::create_screens() {
    // The screen is constructed before add() links it to the set, so its constructor cannot look
    // up others.
    screens.add(std::make_unique<MainTabUix>(*this));
    screens.add(std::make_unique<FileDragUix>(*this));
    screens.add(std::make_unique<SaveUix>(*this));
    screens.add(std::make_unique<ActDisplayUix>(*this));
    screens.add(std::make_unique<LinkedSliderUix>(*this));
    screens.add(std::make_unique<LaneOnOffUix>(*this));
    screens.add(std::make_unique<OtherUix>(*this));
    screens.add(std::make_unique<ModSysUix>(*this));
    screens.add(std::make_unique<SideBarUix>(*this));
    screens.add(std::make_unique<UndoUix>(*this));
    screens.add(std::make_unique<FxStripUix>(*this));
    screens.add(std::make_unique<TimbreEditUix>(*this));
    screens.add(std::make_unique<PitchUix>(*this));
    screens.add(std::make_unique<SpeedModeUix>(*this));
}

} // namespace zent
