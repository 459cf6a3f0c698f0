/*
 * Builds and recognises two forms of drag payload: a three-element array for a lane and a prefixed
 * string for a patch. The readers test the form before they take anything out, so a payload of
 * another form gives -1, false or an empty result. Only text and a number travel in it, and no
 * file is opened here.
 */
#include "patches/drag_payloads.h"

#include "core/var_convert.h"
#include "storage/file_names.h"

namespace zent {
namespace {

constexpr const char* THIS_PATCH = "this";
constexpr const char* PATCH_PREFIX = "Patch::";

// NUM_ELEMENTS is the array size that is_of_kind demands, so a new element goes before it and into
// make_lane_payload at the same position.
enum Element { KIND, ORIGIN, LANE, NUM_ELEMENTS };

const char* text_of(LaneDrag kind) {
    return kind == LaneDrag::timbre ? "Timbre::" : kind == LaneDrag::env ? "Env::" : "TimbreAndEnv::";
}

bool is_of_kind(const juce::var& payload, LaneDrag kind) {
    return payload.isArray() && payload.size() == NUM_ELEMENTS && payload[KIND].toString() == text_of(kind);
}

bool is_lane_payload(const juce::var& payload) {
    return drag_is_timbre(payload) || drag_is_env(payload) || drag_is_timbre_and_env(payload);
}

} // namespace

juce::var make_lane_payload(LaneDrag kind, int lane, const juce::File& patch) {
    const juce::String origin = patch == juce::File() ? THIS_PATCH : patch.getFullPathName();
    return juce::Array<juce::var>{juce::var(text_of(kind)), juce::var(origin), juce::var(lane)};
}

bool drag_is_timbre(const juce::var& payload) {
    return is_of_kind(payload, LaneDrag::timbre);
}

bool drag_is_env(const juce::var& payload) {
    return is_of_kind(payload, LaneDrag::env);
}

bool drag_is_timbre_and_env(const juce::var& payload) {
    return is_of_kind(payload, LaneDrag::timbre_and_env);
}

int drag_lane_index(const juce::var& payload) {
    return is_lane_payload(payload) ? from_var<int>(payload[LANE]) : -1;
}

bool drag_is_from_this(const juce::var& payload) {
    // A payload of another form has an empty origin, which never equals the marker.
    return drag_lane_origin(payload) == THIS_PATCH;
}

juce::String drag_lane_origin(const juce::var& payload) {
    return is_lane_payload(payload) ? payload[ORIGIN].toString() : juce::String();
}

juce::var make_patch_payload(const juce::File& patch) {
    return PATCH_PREFIX + patch.getFullPathName();
}

bool drag_is_patch(const juce::var& payload) {
    return payload.isString() && payload.toString().startsWith(PATCH_PREFIX);
}

juce::File drag_patch_file(const juce::var& payload) {
    if (!drag_is_patch(payload))
        return {};
    // Drops the first prefix only: "Patch::/a/b" gives "/a/b".
    return file_from_path(payload.toString().fromFirstOccurrenceOf(PATCH_PREFIX, false, false));
}

} // namespace zent
