#pragma once

#include "patches/drag_readers.h"

#include <functional>

namespace zent {

/// The names of the undo steps that exchanges make.
namespace exchange_names {

// A dropped lane.
inline juce::String timbre(int lane) {
    return "Exchange timbre for lane " + juce::String(lane);
}
inline constexpr const char* LAYER = "exchange layer by drag and drop";
inline constexpr const char* ACTIVATION = "exchange activation by drag and drop";

// A dropped patch.
inline constexpr const char* DROP_TIMBRES = "Exchange timbres from patch.";
inline constexpr const char* DROP_ENVELOPES = "Exchange envelopes from patch.";
inline constexpr const char* DROP_BOTH = "Exchange timbres and envelopes from patch.";

// The side bar's menu.
inline constexpr const char* EXTRACT_TIMBRES = "Extract timbres from patch.";
inline constexpr const char* EXTRACT_ENVELOPES = "Extract envelopes from patch.";
inline constexpr const char* EXTRACT_BOTH = "Extract timbres and envelopes from patch.";

} // namespace exchange_names

/// Copies timbres and envelopes into the lanes, from a lane payload or from a whole patch.
///
/// Each operation is one undo step; with an empty undo name it joins the open one. What cannot be read changes nothing
/// and begins no step. Message thread.
class LaneExchange {
public:
    using ShowError = std::function<void(const juce::String&)>;

    LaneExchange(LaneAccess lanes, ShowError show_error);

    /// The source, the timbre parameters and the override colour. The lane keeps its reference pitch.
    void exchange_timbre(const juce::var& payload, int lane, const juce::String& undo_name);
    /// The envelope's shape. The lane keeps whether it is homogenized.
    void exchange_activation(const juce::var& payload, int lane, const juce::String& undo_name);
    /// Both.
    void exchange_layer(const juce::var& payload, int lane, const juce::String& undo_name);

    /// Also takes over which lanes are homogenized. An error is shown for each part that the patch lacks.
    void take_all_timbres_from_patch(const juce::File& file, const juce::String& undo_name);
    void take_all_envelopes_from_patch(const juce::File& file, const juce::String& undo_name);

private:
    void begin_step(const juce::String& undo_name);
    void put_timbre(int lane, const DraggedLane& dragged);
    void put_env(int lane, Activation env);

    LaneAccess lanes;
    ShowError show_error;
};

} // namespace zent
