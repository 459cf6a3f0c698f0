/*
 * Packs the drag of a lane into a three-element juce::var array and takes it apart again. The kind
 * tests share one check of shape and kind text, and the readers of lane and origin look at an
 * element only after one of those tests has passed, so a foreign description gives -1 or false.
 */
#include "patches/drag_payload.h"

namespace zent {
namespace {

// Indexed by the value of LaneDragKind, so the order here must follow its enumerators.
constexpr const char* KIND_TEXTS[] = {"Timbre::", "Env::", "TimbreAndEnv::"};
constexpr const char* THIS_PATCH = "this";

juce::String text_of(LaneDragKind kind) {
    return KIND_TEXTS[static_cast<int>(kind)];
}

bool has_kind(const juce::var& description, LaneDragKind kind) {
    return description.isArray() && description.size() == 3 && description[0].toString() == text_of(kind);
}

bool is_lane_drag(const juce::var& description) {
    return drag_is_timbre(description) || drag_is_env(description) || drag_is_timbre_and_env(description);
}

} // namespace

juce::var make_lane_drag(LaneDragKind kind, const juce::String& patch_path, int lane) {
    return juce::Array<juce::var>{text_of(kind), patch_path.isEmpty() ? juce::String(THIS_PATCH) : patch_path, lane};
}

bool drag_is_timbre(const juce::var& description) {
    return has_kind(description, LaneDragKind::timbre);
}

bool drag_is_env(const juce::var& description) {
    return has_kind(description, LaneDragKind::env);
}

bool drag_is_timbre_and_env(const juce::var& description) {
    return has_kind(description, LaneDragKind::timbre_and_env);
}

int drag_lane_index(const juce::var& description) {
    return is_lane_drag(description) ? static_cast<int>(description[2]) : -1;
}

bool drag_is_from_this(const juce::var& description) {
    return is_lane_drag(description) && description[1].toString() == THIS_PATCH;
}

} // namespace zent
