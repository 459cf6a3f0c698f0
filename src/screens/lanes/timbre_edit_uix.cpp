/*
 * Connects the flower, the homogenize switch and drops on the timbre tab with the lane manager,
 * which holds the state. Clicks and drops are turned into edits of the selected lane, and the
 * flower is drawn again from the manager when the lane changes or the manager asks for it. The
 * lane is looked up at the time of each event, so the connections are made once.
 */
#include "screens/lanes/timbre_edit_uix.h"

#include "lanes/lane_src_state_manager.h"
#include "patches/drag_payloads.h"
#include "patches/lane_exchange.h"
#include "processor/tarvo_model.h"
#include "widgets/displays/timbre_flower.h"

namespace zent {
namespace {

// Wider than the "own kind" test given to connect_drop_tab() below: a plain timbre drag from the
// selected lane itself is refused, but one that brings timbre and envelope together is accepted
// even from that lane.
bool carries_timbre(const juce::var& payload) {
    return drag_is_timbre(payload) || drag_is_timbre_and_env(payload);
}

} // namespace

void TimbreEditUix::connect_model() {
    lanes()._on_timbre_view_needs_update.connect(this, [this](int) { refresh_flower(); });
}

void TimbreEditUix::connect_ui_state() {
    model.ui_state.lane._on_change.connect(this, [this](int) { refresh_flower(); });
}

void TimbreEditUix::connect_widgets() {
    if (auto* flower = get<TimbreFlower>("timbre_flower"))
        flower->_on_click.connect(this, [this](const TimbreParams& timbre) {
            lanes().exchange_timbre_params(selected_lane(), timbre, "changed timbre variation");
        });

    // The switch only shows the lane's state. Left to itself, it would flip once more on the release.
    if (auto* button = get<juce::Button>("homogenized"))
        button->setClickingTogglesState(false);
    on_press("homogenized", [this] { toggle_homogenized(); });
    connect_drop_tab<H_Layout>(
        {"tab_timbre", carries_timbre, drag_is_timbre, "DROP TIMBRE", "???"}, [this](const juce::var& payload) {
            lane_exchange().exchange_timbre(payload, selected_lane(), exchange_names::timbre(selected_lane()));
        });
}

void TimbreEditUix::refresh_flower() {
    if (auto* flower = get<TimbreFlower>("timbre_flower")) {
        // The colour belongs to the lane as well, so a change of lane needs both calls.
        flower->set_base_colour(lanes().get_lane_clr(selected_lane()));
        flower->select_nearest(lanes().get_timbre_params(selected_lane()));
    }
}

void TimbreEditUix::toggle_homogenized() {
    // The selected lane decides the new state. While linked, all lanes get that same state rather
    // than each being flipped: if the selected lane is off and another is on, both end up on.
    const bool homogenize = !lanes().is_homogenized(selected_lane());
    const juce::String undo_name = homogenize ? "homogenization on" : "homogenization off";
    if (is_switched_on("is_homogenize_linked"))
        lanes().set_homogenized_for_all_lanes(homogenize, undo_name + " for all layers");
    else
        lanes().set_homogenized(selected_lane(), homogenize, undo_name);
}

} // namespace zent
