#pragma once

#include "patches/drag_payloads.h"
#include "uikit/layout/layoutable.h"

namespace zent {

/// A small picture of a lane's timbre or envelope, which a press starts to drag. In the side bar the drag takes both,
/// unless shift, ctrl or alt is held. Message thread.
class LaneThumbnail : public juce::Component, public Layoutable {
public:
    void set_on(bool now_on);
    bool is_on() const { return on; }

    void set_selected(bool now_selected);
    bool is_selected() const { return selected; }

    void mouseDown(const juce::MouseEvent& event) override;

    int lane;
    juce::String source_path; ///< The patch file that is shown; empty for the patch being played.
    float sidebar = 0.0f;     ///< 1 for an instance in the side bar.

protected:
    LaneThumbnail(UiOwner& owner, int lane, LaneDrag own_kind);

private:
    const LaneDrag own_kind;
    bool on = true;
    bool selected = false;
};

} // namespace zent
